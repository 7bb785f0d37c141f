// Text rendered with FreeType from the Liberation fonts into coverage masks.
#pragma once
#include <memory>
#include <string>

#include "assetgen/Mask.h"

namespace art {

class TextRenderer {
public:
    // MonoBold: the monospaced face of the same family, whose narrow capitals carry serifs.
    enum class Face { Regular, Bold, MonoBold };
    // The shared renderer of a face; throws std::runtime_error when the font cannot be loaded.
    static const TextRenderer& Get(Face face);

    explicit TextRenderer(const std::string& fontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // One line of text: the mask is as wide as the pen's advance (plus overhangs) and as high as
    // the font's ascent and descent; extra spacing is added after every character.
    Mask Render(const std::string& text, double pixelSize, double spacing = 0) const;
    // The coverage of the glyph's ink only, cropped to its bounding box.
    Mask RenderTight(const std::string& text, double pixelSize, double spacing = 0) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Folder of the Liberation fonts, set by the build.
std::string FontFolder();

}  // namespace art
