#pragma once
#include "orv/low_level_logic/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orv::test {

inline std::wstring wide(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// `bytes` of `count` bytes, each the low byte of its position times 31 plus `seed`, so that
// misplaced windows and shifted offsets show.
inline std::string pattern_bytes(std::size_t count, unsigned seed = 0) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i * 31 + seed);
    return bytes;
}

// Where a raise says it happened: the fixed source name and line of the check.
struct RaisedAt {
    std::string source;
    int line = 0;
};

// Runs `action` and checks that it throws an Exception of that template whose last argument (the
// text of the unreachable-point form, or the whole message of the message-only form) is `text`,
// raised at `at` when given.
inline void expect_exception(const std::function<void()>& action, const std::string& template_text,
                             const std::string& text = {}, const RaisedAt& at = {}) {
    try {
        action();
        ADD_FAILURE() << "no Exception, expected " << template_text << " " << text;
    } catch (const Exception& e) {
        EXPECT_EQ(e.format().template_text, template_text);
        if (e.format().count == 3) {
            EXPECT_EQ(e.format().arguments[2].text, text);
        }
        if (!at.source.empty()) {
            EXPECT_EQ(e.format().arguments[0].text, at.source);
            EXPECT_EQ(e.format().arguments[1].number, at.line);
        }
    }
}

}  // namespace orv::test
