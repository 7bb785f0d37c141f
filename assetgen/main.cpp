// Writes every picture and sound the program loads below a folder (the program's own folder in
// the build), and optionally the review sheets to a second folder and the desktop's icons (what an
// install puts in share/icons) to a third.
//   assetgen <output folder> [--review <folder>] [--desktop <folder>]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "assetgen/AssetTable.h"
#include "assetgen/ClipWriter.h"
#include "assetgen/ContactSheet.h"
#include "assetgen/IconArt.h"
#include "assetgen/ReviewScreens.h"

namespace fs = std::filesystem;

// An error from creating the folder is not checked here: if the folder is missing, the file does
// not open, the stream stays failed through the write and the result is false.
static bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Writes one generated file below the output folder; false (said on the error stream) when that fails.
static bool Write(const fs::path& out, const std::string& path, const std::vector<uint8_t>& bytes) {
    if (WriteFile(out / path, bytes)) return true;
    std::fprintf(stderr, "assetgen: could not write %s\n", (out / path).string().c_str());
    return false;
}

// Returns 0 on success, 1 when generating or writing fails and 2 for a wrong command line. The
// first failure ends the run, and files written before it stay in place.
int main(int argc, char** argv) {
    std::string review, desktop;
    bool usage = argc < 2;
    // Options come in pairs after the output folder, hence the step of two.
    for (int i = 2; i < argc && !usage; i += 2) {
        const std::string option = argv[i];
        std::string* folder = option == "--review" ? &review : option == "--desktop" ? &desktop : nullptr;
        // Refuses an unknown option, one without a folder and one whose folder is already set.
        // With "out --review", argc is 3 and i + 1 is 3, so the usage text appears. The null test
        // must come first, as the last test dereferences the pointer.
        usage = folder == nullptr || i + 1 >= argc || !folder->empty();
        if (!usage) *folder = argv[i + 1];
    }
    if (usage) {
        std::fprintf(stderr, "usage: %s <output folder> [--review <folder>] [--desktop <folder>]\n", argv[0]);
        return 2;
    }
    try {
        fs::path out = argv[1];
        std::vector<art::SheetEntry> sheet;
        for (const art::AssetFile& f : art::AssetFiles()) {
            std::vector<uint8_t> bytes;
            if (f.makeClip) {
                art::Clip clip = f.makeClip();
                bytes = art::EncodeClip(clip);
                // The clip is moved away only after it has been encoded, and is kept only when
                // review sheets are wanted, since they are drawn from all clips together.
                if (!review.empty()) sheet.push_back({f.name, f.role, std::move(clip)});
            } else {
                bytes = art::BuildFile(f);
            }
            if (!Write(out, f.path, bytes)) return 1;
        }
        for (const art::IconFile& icon : art::IconFiles())
            if (!Write(out, icon.path, art::EncodeIcon(art::PaintIcon(icon.size)))) return 1;
        for (int size : art::DesktopIconSizes()) {
            // Without --desktop the loop ends before its first icon.
            if (desktop.empty()) break;
            const fs::path path = fs::path(desktop) / art::DesktopIconPath(size);
            std::error_code ec;
            fs::create_directories(path.parent_path(), ec);
            // WritePng writes the file itself, so this path bypasses Write and needs its own
            // folder and error message.
            if (!art::WritePng(path.string(), art::IconImage(art::PaintIcon(size)))) {
                std::fprintf(stderr, "assetgen: could not write %s\n", path.string().c_str());
                return 1;
            }
        }
        if (!review.empty()) {
            const fs::path folder = review;
            // Unlike the calls above, this one takes no error code: a failure throws and is
            // reported by the handler below.
            fs::create_directories(folder);
            // The chain stops at the first picture that fails. The scales 1.0, 0.8 and 0.64 are in
            // the ratio of the widths 800, 640 and 512.
            bool ok = art::WritePng((folder / "contact-sheet.png").string(), art::RenderContactSheet(sheet, 1.0)) &&
                      art::WritePng((folder / "contact-sheet-640x480.png").string(), art::RenderContactSheet(sheet, 0.8)) &&
                      art::WritePng((folder / "contact-sheet-512x384.png").string(), art::RenderContactSheet(sheet, 0.64)) &&
                      art::WriteReviewScreens(folder.string(), sheet);
            if (!ok) {
                std::fprintf(stderr, "assetgen: could not write the review sheets to %s\n", folder.string().c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        // Exceptions from any of the steps above end here as a message and exit code 1.
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
