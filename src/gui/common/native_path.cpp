/*
 * Converts file names between raw bytes and QString without loss. PathFromNative walks the bytes:
 * each well-formed UTF-8 sequence, as judged by SequenceLength, becomes its character or surrogate
 * pair. Each other byte becomes one lone surrogate at kEscapeBase plus the byte. NativePath walks
 * the UTF-16 units: it encodes characters with AppendUtf8 and turns the escape surrogates back
 * into single bytes.
 */
#include "gui/common/native_path.h"

namespace dpmr::gui {

namespace {

// Bytes below 0x80 always decode as ASCII, so escapes only take U+DC80..U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;

// A continuation byte has 10 as its top two bits.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the byte there does not
// start one (overlong forms, surrogates and values past U+10FFFF are not well formed).
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t& code)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    const std::size_t left = text.size() - i;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    // 0xC0 and 0xC1 fall to the final else: they could only start overlong two-byte forms. So do
    // 0x80..0xBF and 0xF5..0xFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is not well formed, so each of its bytes is
    // escaped on its own.
    if (left < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(k)))
            return 0;
        // Example: E2 82 AC gives 0x2, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
        // 0x20AC.
        code = (code << 6) | (byte(k) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is refused as overlong. ED A0 80 decodes to
    // 0xD800, a surrogate, so it is refused too.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Does no checks. The callers pass decoded scalars, pairs joined by surrogateToUcs4, single BMP
// units or U+FFFD.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

QString PathFromNative(std::string_view bytes)
{
    QString path;
    path.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t code = 0;
        const std::size_t length = SequenceLength(bytes, i, code);
        if (length == 0) {
            // Example: byte 0xFF becomes U+DCFF. Only that one byte is consumed, so the next byte
            // gets its own chance to start a sequence.
            path += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        // A code point above the BMP needs two UTF-16 units.
        if (code >= 0x10000) {
            path += QChar(QChar::highSurrogate(code));
            path += QChar(QChar::lowSurrogate(code));
        } else {
            path += QChar(static_cast<char16_t>(code));
        }
        i += length;
    }
    return path;
}

std::string NativePath(const QString& path)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(path.size()));
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // Only a high surrogate followed by a low one is joined into a four-byte sequence. ++i
        // then skips the low half.
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && QChar::isLowSurrogate(path[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(unit, path[i + 1].unicode()));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out += static_cast<char>(unit - kEscapeBase);  // an escaped byte
        } else if (QChar::isSurrogate(unit)) {
            // This branch also takes U+DC00..U+DC7F and a high surrogate with no low one after it.
            // Each is written as EF BF BD.
            AppendUtf8(out, 0xFFFD);  // a lone surrogate no file name produced
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace dpmr::gui
