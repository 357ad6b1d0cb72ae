#pragma once
// String helpers with .NET meaning over UTF-8 texts: Trim, invariant case,
// ordinal and ignore-case comparison, search, split, UTF-16 lengths.
// Positions given and returned are byte offsets into the UTF-8 text unless a
// name says UTF-16.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// ---- UTF-8 / UTF-16 ----
// Malformed UTF-8 and lone surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
std::u32string Utf8ToUtf32(std::string_view s);
std::string Utf32ToUtf8(std::u32string_view s);
// Conjoining jamo (L V [T]) composed into syllables, as NFC does: names saved
// on some file systems arrive decomposed.
std::u32string ComposeHangul(std::u32string_view s);
std::string ComposeHangul(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t cp);
// Number of UTF-16 units of the text (what a .NET string's Length is).
std::size_t Utf16Length(std::string_view s);
// The part of the text from UTF-16 unit `start`, `length` units long (clamped
// to the text; a pair is never split: a cut inside one drops it).
std::string Utf16Substring(std::string_view s, std::size_t start,
                           std::size_t length = std::string::npos);

// ---- characters ----
// .NET white space (char.IsWhiteSpace): U+0009-U+000D, U+0020, U+0085, U+00A0,
// U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool IsWhiteSpace(char32_t c);
// Letters and decimal digits of the scripts the game shows (Latin, Greek,
// Cyrillic, Hangul, kana, CJK ideographs, full-width forms). A surrogate unit
// is neither.
bool IsLetterOrDigit(char16_t unit);
bool IsLetterOrDigit(char32_t c);
// Invariant simple case mapping: ASCII, Latin-1, Latin Extended-A, Greek,
// Cyrillic and full-width Latin; everything else (Hangul, CJK) is unchanged.
char32_t ToUpperInvariant(char32_t c);
char32_t ToLowerInvariant(char32_t c);

// ---- texts ----
std::string Trim(std::string_view s);
std::string TrimStart(std::string_view s);
std::string TrimEnd(std::string_view s);
// Trims the given characters (each code point of `chars`) instead.
std::string Trim(std::string_view s, std::string_view chars);

std::string ToUpperInvariant(std::string_view s);
std::string ToLowerInvariant(std::string_view s);

// Ordinal: by UTF-16 units, as .NET's ordinal comparison. <0, 0 or >0.
int CompareOrdinal(std::string_view a, std::string_view b);
// Ignoring case: both sides upper-cased invariantly, then ordinal.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Ordinal search. -1 when not found; an empty needle is found at `from`.
bool Contains(std::string_view s, std::string_view needle);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
int IndexOf(std::string_view s, std::string_view needle, std::size_t from = 0);
int LastIndexOf(std::string_view s, std::string_view needle);
int IndexOf(std::string_view s, char c, std::size_t from = 0);
int LastIndexOf(std::string_view s, char c);

// Every occurrence, left to right, never searching inserted text. An empty
// `from` leaves the text as it is.
std::string Replace(std::string_view s, std::string_view from, std::string_view to);

// Split at each occurrence of any code point of `separators`. Empty pieces
// are kept unless `removeEmpty`.
std::vector<std::string> Split(std::string_view s, std::string_view separators,
                               bool removeEmpty = false);

}  // namespace engine
