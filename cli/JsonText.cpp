#include "JsonText.h"

#include <cstdio>

namespace kestrow::cli {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when there is none.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Checking the first continuation byte against a narrowed range rejects overlong forms,
    // surrogates and code points past U+10FFFF; for example E0 80 80 fails because 0x80 is below
    // 0xA0.
    unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, so only its lead byte is
    // escaped and the scan goes on after it.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// The quoted JSON string of valid UTF-8 text, without its quotes.
std::string EscapedUtf8(std::string_view text) {
    const std::string quoted = TJson(std::string(text)).dump();
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

std::string JsonFileName(std::string_view bytes) {
    std::string out = "\"";
    size_t runStart = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (const size_t length = Utf8SequenceLength(bytes, i)) {
            i += length;
            continue;
        }
        out += EscapedUtf8(bytes.substr(runStart, i - runStart));
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(static_cast<unsigned char>(bytes[i])));
        out += escape;
        runStart = ++i;
    }
    return out + EscapedUtf8(bytes.substr(runStart)) + "\"";
}

std::string SpacedJson(const TJson& value) {
    // Scalars keep the library's own text; only arrays and objects get the spaced separators.
    if (!value.is_structured()) return value.dump();
    const bool object = value.is_object();
    std::string text = object ? "{" : "[";
    bool first = true;
    for (auto item = value.begin(); item != value.end(); ++item) {
        if (!first) text += ", ";
        first = false;
        if (object) text += TJson(item.key()).dump() + ": ";
        text += SpacedJson(item.value());
    }
    return text + (object ? "}" : "]");
}

}  // namespace kestrow::cli
