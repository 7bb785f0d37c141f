// The data files' texts are runs of fields, each ended by a tab: settings, saved games and key
// bindings are decimal numbers throughout, and the best-scores table's lines end in one.
#pragma once
#include <cstdint>
#include <string>

// A field's number, read as the stored files were written: atol of a 32-bit long, so leading
// blanks, an optional sign and the decimal digits up to the first other character (0 without
// digits), held at the least or greatest 32-bit value beyond them. Every range rule of a reader
// then sees an over-long number as the out-of-range number it is, never as a small one.
int32_t FieldNumber(const std::string& field);

// Reads the fields of a text one after the other: a field is the run of characters up to the
// next tab or the end of the text, and the tab after it is stepped over.
class TFieldReader {
public:
    explicit TFieldReader(const std::string& text) : text(text) {}
    // The reader holds the text it reads, so it takes no temporary.
    explicit TFieldReader(std::string&&) = delete;

    // No field is left: the text has ended (a text that ends in a tab has no empty field after it).
    bool AtEnd() const { return pos >= text.size(); }
    // Reads the next field into value; false, value untouched, when the field is empty (two tabs
    // in a row, or the text has ended).
    bool Next(int32_t& value);

private:
    const std::string& text;
    size_t pos = 0;
};

// Builds such a text: each number in signed decimal, followed by a tab.
class TFieldWriter {
public:
    void Put(int32_t value);
    // The first count of the values, none when count is 0 or less.
    void Put(const int32_t* values, int32_t count);
    const std::string& Text() const { return text; }

private:
    std::string text;
};
