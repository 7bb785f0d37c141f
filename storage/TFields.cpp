/*
 * Converts between tab-ended decimal fields and 32-bit numbers: the reader moves one position
 * through a text it doesn't own, the writer appends to its own.
 */
#include "storage/TFields.h"

#include <cstdlib>

int32_t FieldNumber(const std::string& field) {
    // strtoll holds its own overflow at 64 bits, which is then held at 32.
    const long long value = std::strtoll(field.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool TFieldReader::Next(int32_t& value) {
    if (AtEnd())
        return false;
    const size_t tab = text.find('\t', pos);
    const size_t end = tab == std::string::npos ? text.size() : tab;
    const size_t begin = pos;
    // Moved before the empty check, so a false return still makes progress: in "\t7" the first
    // call fails and the second reads 7.
    pos = end == text.size() ? end : end + 1;
    if (end == begin)
        return false;
    value = FieldNumber(text.substr(begin, end - begin));
    return true;
}

void TFieldWriter::Put(int32_t value) {
    text += std::to_string(value);
    text += '\t';
}

void TFieldWriter::Put(const int32_t* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        Put(values[i]);
}
