// The name a CSV dialog gave, as the file it addresses: refused when the file layer cannot hold
// one of its names as it stands ("list.csv " would reach "list.csv").
#pragma once
#include <string_view>

namespace medialist {

// True, after the error dialog with the message, the procedure and the name's fault, when the
// name is refused.
bool NameRefused(std::string_view name, std::string_view message, std::string_view procedure);

}  // namespace medialist
