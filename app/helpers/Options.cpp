// The picture rules' words and the conversion codes they give.
#include "app/Helpers.h"
#include "app/Text.h"

namespace {

// The value whose word the text is, without its trailing blanks and in any case; fallback for
// any other text.
template <typename Value, size_t N>
Value OfWord(std::string_view text, const std::string_view (&words)[N], Value fallback) {
  const std::string word = WithoutTrailingBlanks(text);
  for (size_t n = 0; n < N; ++n) {
    if (SameWordNC(word, words[n])) return static_cast<Value>(n);
  }
  return fallback;
}

}  // namespace

ResizeMode ResizeModeOfWord(std::string_view text) { return OfWord(text, kResizeModeWords, ResizeMode::None); }

PictureFilter PictureFilterOfWord(std::string_view text) {
  return OfWord(text, kPictureFilterWords, PictureFilter::Fast);
}

uint8_t GETFILTER(std::string_view name) { return static_cast<uint8_t>(PictureFilterOfWord(name)); }

uint8_t GETRESIZE(std::string_view name, uint8_t keepAspect) {
  const auto code = static_cast<uint8_t>(ResizeModeOfWord(name));
  return code != 0 && keepAspect != 0 ? code | kKeepAspectRatio : code;
}
