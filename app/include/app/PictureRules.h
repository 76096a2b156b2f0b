// A picture rule's values (ST.ACR and ST.ABR, the explorer's resize mode, the convert dialog):
// how a picture is resized and filtered as it is converted, each value the conversion's code.
// The settings file and the drop lists show them as words, through WordBinding alone.
#pragma once
#include <cstdint>

namespace zq::rt {
struct Binding;
}

enum class ResizeMode : uint8_t { None = 0, Bigger = 1, Smaller = 2, Both = 3 };
enum class PictureFilter : uint8_t { Bilinear = 0, Fast = 1, Bicubic = 2 };

// A value shown as its word: "None", "Bigger", "Smaller", "Both"; "Bilinear", "Fast",
// "Bicubic". A word taken in counts in any letter case and with its trailing blanks ignored;
// any other text is None, or Fast.
zq::rt::Binding WordBinding(ResizeMode& mode);
zq::rt::Binding WordBinding(PictureFilter& filter);
