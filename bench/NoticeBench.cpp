// The box of a web page that could not be opened, told for addresses of ten to four million
// characters. The box lays out only what it shows; what grows with the address is its copies: the
// line on standard error, the clipboard.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/Window.h"

namespace {

void BM_NoticeOfAnAddress(benchmark::State& state) {
    if (!plat::Init(plat::Backend::Headless)) {
        state.SkipWithError("no platform");
        return;
    }
    plat::headless::SetWebOpener(plat::headless::WebOpener::CannotStart);
    plat::WindowDesc desc;
    desc.clientWidth = 800;
    desc.clientHeight = 600;
    const plat::Hwnd asker = plat::CreateWindow(desc);
    plat::ShowWindow(asker, plat::SW_SHOW);
    const std::string address = "https://orbalon.example/cgi-bin/gameres.pl?g=kxa&e=" +
                                std::string(static_cast<size_t>(state.range(0)), '7');
    const std::string failure = "Could not open the web page. Open this address in your web browser: " + address;
    // The line each failure writes to standard error goes nowhere meanwhile.
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO), nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    for (auto _ : state) {
        plat::OpenWebPage(address, asker, failure, "Orbalon");
        if (const plat::Hwnd box = plat::GetFocus(); box != asker)   // the box takes the focus
            plat::DestroyWindow(box);
        plat::headless::DispatchWaiting();
        plat::headless::ClearRecords();   // the boxes recorded, each with its address
    }
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    close(nowhere);
    plat::Shutdown();
}

BENCHMARK(BM_NoticeOfAnAddress)->Arg(10)->Arg(200000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
