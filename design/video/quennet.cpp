// vormel_Init: the driver directory from "quennet.ini" or the console, the graphics mode, the
// colours and the mouse.
#include "design/video/quennet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "design/mouse/mousefun.h"
#include "design/video/vidbgi.h"
#include "platform/bgi/graphics.h"
#include "platform/pc/dos.h"

namespace {

constexpr int kPathSize = 128;

void DropLineEnd(char* line) {
  const size_t n = std::strlen(line);
  if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
}

}  // namespace

void ReadQuennetPath(char* path) {
  path[0] = '\0';
  std::FILE* ini = dos::fopen("quennet.ini", "rt");
  if (!ini) return;
  if (!std::fgets(path, kPathSize, ini)) path[0] = '\0';
  // Only a line end that is there goes: a one-line file without one keeps its last character,
  // and a line that starts with a NUL is empty rather than cut before its start.
  DropLineEnd(path);
  std::fclose(ini);
}

bool ReadTypedPath(char* path) {
  static bool unbuffered = false;
  if (!unbuffered) {
    // Byte by byte: what follows the line stays for the console's key reads ("Press a key").
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    unbuffered = true;
  }
  if (!std::fgets(path, kPathSize, stdin)) return false;
  const size_t n = std::strlen(path);
  if (n > 0 && path[n - 1] != '\n') {
    // A longer line is one answer, not several.
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
  }
  DropLineEnd(path);
  return true;
}

int vormel_Init() {
  char path[kPathSize];
  ReadQuennetPath(path);
  v_ResetColors();
  for (;;) {
    std::printf("path: |%s|\n", path);
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, path);
    const int result = graphresult();
    if (result == grOk) break;
    std::printf("\nGraphics error: %s\n", grapherrormsg(result));
    if (result == grFileNotFound) {
      std::printf("Enter the correct path: ");
      std::fflush(stdout);
      if (ReadTypedPath(path)) continue;
      // Nobody is left to answer: asking again would never end.
      std::printf("\n");
      std::exit(1);
    }
    std::printf("Press a key to stop.");
    std::fflush(stdout);
    dos::getch();
    std::exit(1);
  }
  mouse_reset(nullptr);
  return 1;
}
