// The floor under the program's start: a bare SDL2 program that opens one window of the start-up
// menu's size, fills it and waits for events, started by bench/program-measure in the same rounds
// as the program so that its first content and memory stand beside the program's.
// Usage: bench_start_floor [WIDTHxHEIGHT]
#include <SDL.h>
#include <cstdio>

int main(int argc, char** argv) {
    int width = 400, height = 550;
    if (argc > 1) std::sscanf(argv[1], "%dx%d", &width, &height);
    // A plain software window surface, as the program presents (SDL would otherwise draw the
    // surface through an OpenGL renderer, which costs ten times the start and the memory).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_start_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "bench_start_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 90, 160));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
