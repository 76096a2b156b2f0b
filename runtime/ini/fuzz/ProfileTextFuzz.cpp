// Fuzzes the profile text: any bytes parse and render; an untouched text renders as it was
// read; a key set reads back, also after the text is read anew, which then takes a further key
// as the text in memory does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ini/ProfileText.h"

namespace {

// A name or value from the input's first bytes up to a NUL, as lower-case letters, so that
// it needs no quoting and no trimming.
std::string PlainWord(std::string_view& input, std::size_t most) {
  std::string word;
  while (!input.empty() && word.size() < most) {
    const unsigned char c = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    if (c == 0) break;
    word += static_cast<char>('a' + c % 26);
  }
  return word.empty() ? "k" : word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string section = PlainWord(input, 8), key = PlainWord(input, 8), value = PlainWord(input, 16);

  zq::rt::ini::ProfileText text(input);
  if (text.Content() != input) std::abort();
  (void)text.Find(section, key);

  text.Set(section, key, value);
  if (text.Find(section, key) != value) std::abort();
  const std::string rendered = text.Content();
  zq::rt::ini::ProfileText reread(rendered);
  if (reread.Find(section, key) != value) std::abort();
  // The text read anew takes a further key as the text in memory does.
  text.Set(section, key + "z", value);
  reread.Set(section, key + "z", value);
  if (reread.Content() != text.Content()) std::abort();
  return 0;
}
