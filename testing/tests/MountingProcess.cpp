// A process that mounts a small volume, writes its folder as a line (an empty line when it
// cannot mount) and waits until it is killed or its input ends.
#include <unistd.h>

#include <cstdio>

#include "zqtest/SmallVolume.h"

int main() {
  const zqtest::SmallVolume volume;
  std::printf("%s\n", volume.folder().c_str());
  std::fflush(stdout);
  char c = 0;
  while (read(STDIN_FILENO, &c, 1) > 0) {
  }
  return 0;
}
