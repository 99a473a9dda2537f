// The floor of the whole-process comparison: what reading the lines and writing rows as long as `tavik --tsv`
// writes costs at all. Each line of standard input goes back out with five fixed texts of the lengths tavik's
// five notations have at 4 decimals, on one thread, through 256 KB buffers, as tavik reads and writes.
#include <unistd.h>

#include <cstring>

namespace {

constexpr size_t kBufferSize = 256 * 1024;
constexpr char kTexts[] = "\t+045* 30' 15.5000\"\t+045* 30.2583'\t+045.5043*\t0004D2996h, 0C1ADh\t0205BCE57h, 0A259h\n";
constexpr size_t kTextsSize = sizeof kTexts - 1;

char input[kBufferSize];
char output[kBufferSize];
size_t used = 0;

bool WriteAll(const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(STDOUT_FILENO, data, size);
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool Row(const char* line, size_t size) {
    if (used + size + kTextsSize > kBufferSize) {
        if (!WriteAll(output, used)) return false;
        used = 0;
    }
    std::memcpy(output + used, line, size);
    std::memcpy(output + used + size, kTexts, kTextsSize);
    used += size + kTextsSize;
    return true;
}

}  // namespace

int main() {
    size_t pending = 0;  // the start of a line whose end is not read yet
    for (;;) {
        ssize_t count = read(STDIN_FILENO, input + pending, kBufferSize - pending);
        if (count < 0) return 1;
        if (count == 0) break;
        size_t end = pending + static_cast<size_t>(count);
        size_t start = 0;
        while (const void* newline = std::memchr(input + start, '\n', end - start)) {
            size_t stop = static_cast<const char*>(newline) - input;
            if (!Row(input + start, stop - start)) return 1;
            start = stop + 1;
        }
        pending = end - start;
        std::memmove(input, input + start, pending);
        if (pending == kBufferSize) return 1;  // longer lines than tavik takes
    }
    if (pending > 0 && !Row(input, pending)) return 1;
    return WriteAll(output, used) ? 0 : 1;
}
