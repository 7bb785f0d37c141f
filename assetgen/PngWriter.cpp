/*
 * Writes images to disk as 8-bit PNG files through libpng. Both WritePng overloads hand their
 * colour type, bytes per pixel and compression level to WriteRows, which returns false when
 * opening, encoding or closing the file fails.
 */
#include "assetgen/PngWriter.h"

#include <png.h>

#include <cstdio>

namespace art {

RgbImage::RgbImage(int w, int h, const uint8_t fill[3]) : width(w), height(h), rgb(size_t(w) * h * 3) {
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = fill[0]; rgb[i + 1] = fill[1]; rgb[i + 2] = fill[2];
    }
}

namespace {

// rows must hold width * height * pixelBytes bytes, with no padding between rows.
bool WriteRows(const std::string& path, int width, int height, int colourType, int pixelBytes,
               const uint8_t* rows, int level) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so one cleanup path serves both failed
    // setup and failed writes. It has to be set before the calls below.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rows + size_t(y) * width * pixelBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    return std::fclose(f) == 0;
}

}  // namespace

bool WritePng(const std::string& path, const RgbImage& image) {
    // Review images: speed over size.
    return WriteRows(path, image.width, image.height, PNG_COLOR_TYPE_RGB, 3, image.rgb.data(), 1);
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    return WriteRows(path, image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA, 4, image.rgba.data(), 9);
}

}  // namespace art
