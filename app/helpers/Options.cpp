// The picture rules' words and the conversion codes they give.
#include "app/Helpers.h"
#include "app/PictureRules.h"
#include "app/Text.h"
#include "zqruntime/window.h"

namespace {

constexpr std::string_view kResizeModeWords[] = {"None", "Bigger", "Smaller", "Both"};
constexpr std::string_view kPictureFilterWords[] = {"Bilinear", "Fast", "Bicubic"};

// A value shown as its word from words (by the value's number); a text taken in gives the
// value whose word it is, without its trailing blanks and in any case, else fallback.
template <typename Value, size_t N>
zq::rt::Binding WordsBinding(Value& value, const std::string_view (&words)[N], Value fallback) {
  return zq::rt::Binding{[&value, &words, fallback] {
                           const auto n = static_cast<size_t>(value);
                           return std::string(words[n < N ? n : static_cast<size_t>(fallback)]);
                         },
                         [&value, &words, fallback](std::string_view text) {
                           const std::string word = WithoutTrailingBlanks(text);
                           value = fallback;
                           for (size_t n = 0; n < N; ++n) {
                             if (SameWordNC(word, words[n])) value = static_cast<Value>(n);
                           }
                         }};
}

}  // namespace

zq::rt::Binding WordBinding(ResizeMode& mode) { return WordsBinding(mode, kResizeModeWords, ResizeMode::None); }

zq::rt::Binding WordBinding(PictureFilter& filter) {
  return WordsBinding(filter, kPictureFilterWords, PictureFilter::Fast);
}

uint8_t GETFILTER(PictureFilter filter) { return static_cast<uint8_t>(filter); }

uint8_t GETRESIZE(ResizeMode mode, uint8_t keepAspect) {
  const auto code = static_cast<uint8_t>(mode);
  return code != 0 && keepAspect != 0 ? code | kKeepAspectRatio : code;
}

uint8_t PreviewResizeCode(ResizeMode mode) { return GETRESIZE(mode, 1); }

ResizeMode ResizeModeOfCode(uint8_t code) { return static_cast<ResizeMode>(code % kKeepAspectRatio); }
