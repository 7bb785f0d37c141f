#include "platform/sdl/WindowIcons.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/Files.h"
#include "platform/IconFiles.h"
#include "platform/internal/Lifecycle.h"
#include "platform/sdl/SdlX11.h"

namespace plat {

namespace {

constexpr int kMinIconSide = 8, kMaxIconSide = 256;
// A 256 x 256 picture at 32 bits with the largest header, and some room.
constexpr size_t kMaxIconBytes = 300 * 1024;

// Read at the first window after the layer started; both may be missing.
struct Icons {
    bool read = false;
    std::vector<IconPicture> pictures;   // the large one first
    SDL_Surface* surface = nullptr;      // the largest, for SDL's own call
};
Icons gIcons;

void ForgetIcons() {
    SDL_FreeSurface(gIcons.surface);
    gIcons = Icons{};
}

void ReadProgramIcon(const char* name) {
    const std::string path = ProgramFilePath(name);
    IconPicture icon;
    std::string why;
    if (ReadIconFile(path, icon, why))
        gIcons.pictures.push_back(std::move(icon));
    else
        std::fprintf(stderr, "Orbalon: the window icon %s is %s; the windows go without it.\n", path.c_str(),
                     why.c_str());
}

} // namespace

bool ReadIconFile(const std::string& path, IconPicture& icon, std::string& why) {
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(path, bytes, kMaxIconBytes)) {
        // No regular file or too large; a read that failed; else it could not be opened.
        why = errno == EINVAL || errno == EFBIG ? "not a picture file" : errno == EIO ? "unreadable" : "missing";
        return false;
    }
    if (bytes.empty()) {
        why = "not a picture file";
        return false;
    }
    SDL_Surface* read = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    SDL_Surface* argb = nullptr;
    if (read && read->w == read->h && read->w >= kMinIconSide && read->w <= kMaxIconSide)
        argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    if (!argb) {
        why = "damaged";
        return false;
    }
    icon.side = argb->w;
    icon.argb.resize(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&icon.argb[static_cast<size_t>(y) * argb->w],
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

std::vector<long> NetWmIconProperty(const std::vector<IconPicture>& icons) {
    std::vector<long> property;
    for (const IconPicture& icon : icons) {
        property.push_back(icon.side);
        property.push_back(icon.side);
        property.insert(property.end(), icon.argb.begin(), icon.argb.end());
    }
    return property;
}

void SetProgramIcons(SDL_Window* window) {
    if (!gIcons.read) {
        gIcons.read = true;
        ReadProgramIcon(kLargeIconFile);
        ReadProgramIcon(kSmallIconFile);
        if (!gIcons.pictures.empty()) {
            IconPicture& largest = gIcons.pictures.front();
            gIcons.surface = SDL_CreateRGBSurfaceWithFormatFrom(largest.argb.data(), largest.side, largest.side, 32,
                                                                largest.side * 4, SDL_PIXELFORMAT_ARGB8888);
        }
        AddShutdownStep(&ForgetIcons);
    }
    // SDL gives a window one picture; under X all of them go on the window as well.
    if (gIcons.surface)
        SDL_SetWindowIcon(window, gIcons.surface);
    SetX11Property(window, "_NET_WM_ICON", NetWmIconProperty(gIcons.pictures));
}

} // namespace plat
