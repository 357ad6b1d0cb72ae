/*
 * Handles UTF-8 text one code point at a time: DecodeAt reads a code point and moves the index on,
 * and conversion, trimming, case mapping, comparison and splitting are loops around it. A
 * malformed byte still moves the index by one, so these loops end on any input. Substring search
 * and replacement work on the raw bytes instead. UTF-16 lengths, cuts and ordering are worked out
 * from the code points, without building a UTF-16 string.
 */
#include "engine/Text.h"

#include <algorithm>

namespace engine {

// ===================================================================
// UTF-8 / UTF-16
// ===================================================================
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing it. A malformed byte gives U+FFFD
// and advances by one, so that the next byte starts afresh.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
    // The first byte is read unchecked, so callers must keep i below s.size().
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The high bits of the first byte give the sequence length and the low bits start the value;
    // min is the smallest code point that needs that length. E2 82 AC starts with 0x02, grows to
    // 0x82 and ends as U+20AC.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text is malformed too; this check keeps the loop below
    // from reading past the view.
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, surrogates and values above Unicode's last code point. C0 80 would
    // decode to 0, below its min of 0x80, so it gives two U+FFFD, one for each byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

// Start of the code point that ends just before `end`.
std::size_t PrevStart(std::string_view s, std::size_t end) {
    // Needs end > 0. At most three continuation bytes are stepped over, because a sequence has at
    // most four bytes.
    std::size_t i = end - 1;
    int back = 0;
    while (i > 0 && back < 3 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        --i;
        ++back;
    }
    // Decoding forward again checks the guess. In "a" followed by a stray 80, the walk back
    // reaches "a", but its decoding ends at 1 and not at 2, so the stray byte is returned as its
    // own start.
    std::size_t j = i;
    DecodeAt(s, j);
    return j == end ? i : end - 1;  // a malformed tail counts byte by byte
}

std::size_t Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // Replacing surrogates and too large values here keeps the appended bytes valid UTF-8 whatever
    // the caller passes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string Utf8ToUtf32(std::string_view s) {
    std::u32string out;
    // Each decoded code point uses at least one byte, so the byte count is enough capacity.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(DecodeAt(s, i));
    return out;
}

std::string Utf32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) AppendUtf8(out, cp);
    return out;
}

std::u32string ComposeHangul(std::u32string_view in) {
    // Syllables are numbered by lead, then vowel, then final consonant, with 28 final slots of
    // which slot 0 means none. U+1112 U+1161 gives 0xAC00 + (18 * 21 + 0) * 28 = U+D558; a
    // following U+11AB adds 4 and gives U+D55C.
    constexpr char32_t SBase = 0xAC00, LBase = 0x1100, VBase = 0x1161, TBase = 0x11A7;
    constexpr char32_t LCount = 19, VCount = 21, TCount = 28, SCount = LCount * VCount * TCount;
    std::u32string out;
    out.reserve(in.size());
    for (char32_t c : in) {
        if (!out.empty()) {
            char32_t& last = out.back();
            if (last >= LBase && last < LBase + LCount && c >= VBase && c < VBase + VCount) {
                last = SBase + ((last - LBase) * VCount + (c - VBase)) * TCount;
                continue;
            }
            // Just a syllable with an empty final slot (remainder 0) can take a final consonant.
            // TBase itself is left out because its offset 0 means no final.
            if (last >= SBase && last < SBase + SCount && (last - SBase) % TCount == 0 && c > TBase &&
                c < TBase + TCount) {
                last += c - TBase;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

std::string ComposeHangul(std::string_view utf8) { return Utf32ToUtf8(ComposeHangul(Utf8ToUtf32(utf8))); }

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = DecodeAt(s, i);
        if (cp >= 0x10000) {
            // For U+1F600 v is 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200,
            // give DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // The bounds test comes before the look at s[i + 1]. Both units of a pair are used up
        // here, so the low one is not seen again as a lone surrogate.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

std::size_t Utf16Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) n += Utf16Units(DecodeAt(s, i));
    return n;
}

std::string Utf16Substring(std::string_view s, std::size_t start, std::size_t length) {
    std::string out;
    std::size_t unit = 0;
    // If start + length wraps around, the cut runs to the end of the text, just as with npos.
    const std::size_t end = length == std::string::npos || start + length < start ? std::string::npos
                                                                                  : start + length;
    for (std::size_t i = 0; i < s.size() && unit < end;) {
        const std::size_t at = i;
        const char32_t cp = DecodeAt(s, i);
        const std::size_t units = Utf16Units(cp);
        // A code point is kept when all its units lie inside the cut. For "a", U+1F600, "b" with
        // start 2 and length 2, the pair begins at unit 1 and is dropped, while "b" at unit 3 is
        // kept.
        if (unit >= start && unit + units <= end) out.append(s.substr(at, i - at));
        unit += units;
    }
    return out;
}

// ===================================================================
// Characters
// ===================================================================

bool IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

namespace {

// Both ends belong to the range.
struct Range {
    char32_t lo, hi;
};

// Letters and decimal digits, sorted.
constexpr Range kLetterOrDigit[] = {
    {0x0030, 0x0039}, {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00B5, 0x00B5},
    {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02C1}, {0x02C6, 0x02D1},
    {0x02E0, 0x02E4}, {0x0370, 0x0374}, {0x0376, 0x0377}, {0x037A, 0x037D}, {0x037F, 0x037F},
    {0x0386, 0x0386}, {0x0388, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03F5},
    {0x03F7, 0x0481}, {0x048A, 0x052F}, {0x0531, 0x0556}, {0x0561, 0x0587}, {0x05D0, 0x05EA},
    {0x0620, 0x064A}, {0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x0904, 0x0939}, {0x0966, 0x096F},
    {0x0E01, 0x0E30}, {0x0E32, 0x0E33}, {0x0E40, 0x0E46}, {0x0E50, 0x0E59}, {0x1100, 0x11FF},
    {0x1E00, 0x1FFF}, {0x3005, 0x3006}, {0x3031, 0x3035}, {0x3041, 0x3096}, {0x309D, 0x309F},
    {0x30A1, 0x30FA}, {0x30FC, 0x30FF}, {0x3131, 0x318E}, {0x31F0, 0x31FF}, {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF}, {0xA960, 0xA97C}, {0xAC00, 0xD7A3}, {0xD7B0, 0xD7C6}, {0xD7CB, 0xD7FB},
    {0xF900, 0xFAFF}, {0xFF10, 0xFF19}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFFBE},
    {0xFFC2, 0xFFC7}, {0xFFCA, 0xFFCF}, {0xFFD2, 0xFFD7}, {0xFFDA, 0xFFDC}, {0x20000, 0x2FA1F},
};

}  // namespace

bool IsLetterOrDigit(char32_t c) {
    const auto* end = std::end(kLetterOrDigit);
    // Finds the first range that starts after c; the one before it is then the sole candidate,
    // which holds as long as the table stays sorted and without overlaps. For U+0040 the candidate
    // is 0x30 to 0x39, so the answer is false.
    const auto* it = std::upper_bound(std::begin(kLetterOrDigit), end, c,
                                      [](char32_t v, const Range& r) { return v < r.lo; });
    if (it == std::begin(kLetterOrDigit)) return false;
    --it;
    return c <= it->hi;
}

bool IsLetterOrDigit(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return false;
    return IsLetterOrDigit(static_cast<char32_t>(unit));
}

char32_t ToUpperInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c == 0xB5) return 0x39C;
    // U+00F7 is the division sign, which sits among the letters but has no case; U+00D7, the
    // multiplication sign, is left out of the lower-casing in the same way.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // In these runs the capital is even and its small letter is the next odd value: U+0101
        // becomes U+0100.
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c & 1) ? c - 1 : c;
        // Here the parity is reversed, with capitals odd: U+013A becomes U+0139.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
        if (c == 0x17F) return 'S';
        return c;
    }
    // Final sigma U+03C2 shares its capital with U+03C3; subtracting 32 would give U+03A2, which
    // is not a letter.
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? 0x3A3 : c - 32;
    if (c == 0x3AC) return 0x386;
    // The accented Greek letters are not 32 apart from their capitals, so they have their own
    // offsets: U+03AD minus 37 is U+0388.
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}

// Does not undo every upper-casing: U+00B5 goes up to U+039C, which comes down as U+03BC, and
// U+017F goes up to S, which comes down as s.
char32_t ToLowerInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c & 1) ? c : c + 1;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        return c;
    }
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

// ===================================================================
// Texts
// ===================================================================
namespace {

template <class Pred>
std::string_view TrimBy(std::string_view s, bool start, bool end, Pred isTrimmed) {
    // b and e close in on the kept part and move only after the predicate accepts a code point.
    // The result is a view into s, so it must not outlive that text; the public trims copy it at
    // once.
    std::size_t b = 0, e = s.size();
    if (start) {
        while (b < e) {
            std::size_t next = b;
            if (!isTrimmed(DecodeAt(s, next))) break;
            b = next;
        }
    }
    if (end) {
        // If the front pass used up the whole text, b equals e and this loop does not run. The
        // test also gives PrevStart the non-zero end it needs.
        while (e > b) {
            const std::size_t prev = PrevStart(s, e);
            std::size_t j = prev;
            if (!isTrimmed(DecodeAt(s, j))) break;
            e = prev;
        }
    }
    return s.substr(b, e - b);
}

template <class Map>
std::string MapCase(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        const char32_t cp = DecodeAt(s, i);
        // A malformed byte arrives as U+FFFD, which the case maps here return unchanged, so it
        // takes the copying branch.
        const char32_t m = map(cp);
        if (m == cp)
            out.append(s.substr(at, i - at));  // keeps malformed bytes as they were
        else
            AppendUtf8(out, m);
    }
    return out;
}

// Key of a code point in UTF-16 order: supplementary planes sort between
// U+D7FF and U+E000, as their surrogates do.
uint32_t Utf16OrderKey(char32_t cp) {
    // The added 0x200000 is above any code point, so these sort last. U+FF21 gets 0x20FF21 and
    // comes after U+1F600, as unit FF21 comes after D83D.
    if (cp >= 0xE000 && cp <= 0xFFFF) return static_cast<uint32_t>(cp) + 0x200000;
    return static_cast<uint32_t>(cp);
}

int CompareByUtf16(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const uint32_t x = Utf16OrderKey(DecodeAt(a, i));
        const uint32_t y = Utf16OrderKey(DecodeAt(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    // With no difference so far, the text with something left over is the greater one.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

std::string Trim(std::string_view s) {
    return std::string(TrimBy(s, true, true, [](char32_t c) { return IsWhiteSpace(c); }));
}
std::string TrimStart(std::string_view s) {
    return std::string(TrimBy(s, true, false, [](char32_t c) { return IsWhiteSpace(c); }));
}
std::string TrimEnd(std::string_view s) {
    return std::string(TrimBy(s, false, true, [](char32_t c) { return IsWhiteSpace(c); }));
}
std::string Trim(std::string_view s, std::string_view chars) {
    // The set is decoded so that multi-byte characters match whole and not by single bytes. An
    // empty set trims nothing.
    const std::u32string set = Utf8ToUtf32(chars);
    return std::string(TrimBy(s, true, true, [&](char32_t c) { return set.find(c) != std::u32string::npos; }));
}

std::string ToUpperInvariant(std::string_view s) {
    return MapCase(s, [](char32_t c) { return ToUpperInvariant(c); });
}
std::string ToLowerInvariant(std::string_view s) {
    return MapCase(s, [](char32_t c) { return ToLowerInvariant(c); });
}

int CompareOrdinal(std::string_view a, std::string_view b) { return CompareByUtf16(a, b); }

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Case is mapped before the order key is taken, since the key is no longer a code point.
        // Nothing is allocated for the upper-cased texts.
        const uint32_t x = Utf16OrderKey(ToUpperInvariant(DecodeAt(a, i)));
        const uint32_t y = Utf16OrderKey(ToUpperInvariant(DecodeAt(b, j)));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return CompareIgnoreCase(a, b) == 0; }

bool Contains(std::string_view s, std::string_view needle) { return s.find(needle) != std::string_view::npos; }
// substr shortens the count to what is there, so a prefix longer than the text just compares
// unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test must come first, or the subtraction would wrap and substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

namespace {
int ToIndex(std::size_t p) { return p == std::string_view::npos ? -1 : static_cast<int>(p); }
}  // namespace

int IndexOf(std::string_view s, std::string_view needle, std::size_t from) {
    if (from > s.size()) return -1;
    return ToIndex(s.find(needle, from));
}
// An empty needle is found at the end, at s.size().
int LastIndexOf(std::string_view s, std::string_view needle) { return ToIndex(s.rfind(needle)); }
int IndexOf(std::string_view s, char c, std::size_t from) {
    if (from > s.size()) return -1;
    return ToIndex(s.find(c, from));
}
int LastIndexOf(std::string_view s, char c) { return ToIndex(s.rfind(c)); }

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
    // An empty pattern would match at pos without moving it on, and the loop would never end.
    if (from.empty()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        // The search goes on in the source behind the match, so matches do not overlap: replacing
        // "aa" by "b" in "aaa" gives "ba".
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view separators, bool removeEmpty) {
    const std::u32string set = Utf8ToUtf32(separators);
    std::vector<std::string> parts;
    std::size_t pieceStart = 0;
    auto add = [&](std::size_t end) {
        if (!removeEmpty || end > pieceStart) parts.emplace_back(s.substr(pieceStart, end - pieceStart));
    };
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        const char32_t cp = DecodeAt(s, i);
        if (set.find(cp) != std::u32string::npos) {
            add(at);
            // i is already past the separator, however many bytes it took.
            pieceStart = i;
        }
    }
    // The last piece has no separator after it and is added here. "a,,b," gives "a", "", "b", "",
    // or just "a" and "b" with removeEmpty; an empty text gives one empty piece or none.
    add(s.size());
    return parts;
}

}  // namespace engine
