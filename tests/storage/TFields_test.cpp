#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "storage/TFields.h"

namespace {

struct NumberCase {
    const char* field;
    int32_t value;
};

TEST(FieldNumber, ReadsAsAtolOfA32BitLong) {
    const NumberCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+9", 9},
        {"  \n\r\v\f 12", 12},
        {"12x3", 12},
        {"x", 0},
        {" ", 0},
        {"-", 0},
        {"0x1F", 0},
        {"007", 7},
        {"3 4", 3},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        // Beyond 32 bits a number is held at the edge, never wrapped into a small one.
        {"2147483648", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"4294967298", INT32_MAX},
        {"-4294967295", INT32_MIN},
        {"99999999999999999999999", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(FieldNumber(c.field), c.value) << '"' << c.field << '"';
    // A field ends at a zero byte as atol reads it.
    EXPECT_EQ(FieldNumber(std::string("5\0"
                                      "6",
                                      3)),
              5);
}

// Every field of the text, nullopt for an empty one, until the reader is at its end.
std::vector<std::optional<int32_t>> FieldsOf(const std::string& text) {
    std::vector<std::optional<int32_t>> fields;
    TFieldReader reader(text);
    while (!reader.AtEnd()) {
        int32_t value = -99;
        if (reader.Next(value))
            fields.emplace_back(value);
        else
            fields.emplace_back(std::nullopt);
        EXPECT_LT(fields.size(), 100u) << "the reader never ends";
        if (fields.size() >= 100)
            break;
    }
    return fields;
}

TEST(FieldReader, FieldsRunToTheNextTabOrTheEnd) {
    using F = std::vector<std::optional<int32_t>>;
    const auto none = std::nullopt;
    struct Case {
        std::string text;
        F fields;
    };
    const Case cases[] = {
        {"", {}},
        {"1\t", {1}},
        {"1\t2\t-3\t", {1, 2, -3}},
        {"1\t2", {1, 2}}, // the last field needs no tab
        {"\t", {none}},
        {"\t\t5\t", {none, none, 5}}, // two tabs in a row: an empty field
        {"1\t\t", {1, none}},
        {"a\t 7\t", {0, 7}},
        {"\n\t", {0}}, // not empty: a field of a blank
        {"99999999999\t-99999999999\t", {INT32_MAX, INT32_MIN}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldsOf(c.text), c.fields) << '"' << c.text << '"';
}

TEST(FieldReader, AtTheEndEveryFieldIsEmptyAndLeavesTheValue) {
    const std::string text = "4\t";
    TFieldReader reader(text);
    int32_t value = 0;
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_TRUE(reader.Next(value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(reader.AtEnd());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(reader.Next(value));
        EXPECT_EQ(value, 4);
        EXPECT_TRUE(reader.AtEnd());
    }
    // An empty field in the middle leaves it too.
    const std::string gap = "\t8";
    TFieldReader second(gap);
    EXPECT_FALSE(second.Next(value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(second.AtEnd());
    EXPECT_TRUE(second.Next(value));
    EXPECT_EQ(value, 8);
}

TEST(FieldWriter, WritesSignedDecimalsEachEndedByATab) {
    TFieldWriter writer;
    EXPECT_EQ(writer.Text(), "");
    for (int32_t v : {0, -1, 120, INT32_MAX, INT32_MIN})
        writer.Put(v);
    EXPECT_EQ(writer.Text(), "0\t-1\t120\t2147483647\t-2147483648\t");
    const int32_t list[3] = {7, 8, 9};
    writer.Put(list, 2);
    writer.Put(list, 0);
    writer.Put(list, -1);
    EXPECT_EQ(writer.Text(), "0\t-1\t120\t2147483647\t-2147483648\t7\t8\t");
    // What is written reads back as it was.
    EXPECT_EQ(FieldsOf(writer.Text()), (std::vector<std::optional<int32_t>>{0, -1, 120, INT32_MAX, INT32_MIN, 7, 8}));
}

} // namespace
