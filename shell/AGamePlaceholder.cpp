#include "shell/AGamePlaceholder.h"

#include "platform/Messages.h"
#include "shell/ScreenLoop.h"

void AGamePlaceholder::QueryClose(bool* closeAllowed) {
    if (!handedOver) {
        *closeAllowed = false;
        Leave();
    }
}

void AGamePlaceholder::KeyDown(int key, int x, int y) {
    if (key == plat::VK_ESCAPE && !handedOver) {
        Leave();
        return;
    }
    OWindow::KeyDown(key, x, y);
}

void AGamePlaceholder::Leave() {
    handedOver = 1;
    RequestScreenClose(this, SCREEN_QUIT);
}
