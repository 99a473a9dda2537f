// Standard input and output as raw byte streams, for the line reader and the
// output buffer.
#include "std_streams.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Callers' buffers are far smaller; this keeps counts within int.
constexpr std::size_t kMaxChunk = 1 << 30;

#ifdef _WIN32
long ReadFd(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(std::min(size, kMaxChunk)));
}
long WriteFd(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(std::min(size, kMaxChunk)));
}
#else
long ReadFd(int fd, char* buffer, std::size_t size) {
    return read(fd, buffer, std::min(size, kMaxChunk));
}
long WriteFd(int fd, const char* data, std::size_t size) {
    return write(fd, data, std::min(size, kMaxChunk));
}
#endif

// Loops because one write may take only part of the data: if 6 of 10 bytes go out, data moves on
// by 6 and 4 remain. A size of 0 succeeds without a call. After false, some of the bytes may
// already be written.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        long count = WriteFd(fd, data, size);
        if (count < 0 && errno == EINTR) continue;
        // A count of 0 fails too, since retrying without progress could loop forever.
        if (count <= 0) return false;
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

void UseBinaryStdio() {
#ifdef _WIN32
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
#endif
}

bool StandardInputIsFile() {
    struct stat info;
    // A failed fstat counts as not a file, so the caller then assumes that reads may wait.
    return fstat(0, &info) == 0 && S_ISREG(info.st_mode);
}

long ReadStandardInput(void*, char* buffer, std::size_t size) {
    for (;;) {
        long count = ReadFd(0, buffer, size);
        // errno means something only after a negative count; 0, the end of input, goes straight
        // back to the caller.
        if (count >= 0 || errno != EINTR) return count;
    }
}

bool WriteStandardOutput(void*, const char* data, std::size_t size) { return WriteAll(1, data, size); }

bool WriteStandardError(void*, const char* data, std::size_t size) { return WriteAll(2, data, size); }
