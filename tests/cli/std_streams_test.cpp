// Standard input's kind, with descriptor 0 pointed at a file and at a pipe in turn.
#include "std_streams.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
int pipe(int fds[2]) { return _pipe(fds, 4096, _O_BINARY); }
#else
#include <unistd.h>
#endif

namespace {

// Points descriptor 0 at another descriptor for one test, then back.
class StandardInputAt {
public:
    explicit StandardInputAt(int fd) : saved_(dup(0)) { dup2(fd, 0); }
    ~StandardInputAt() {
        dup2(saved_, 0);
        close(saved_);
    }

private:
    int saved_;
};

TEST(StandardInputIsFile, TrueForAFile) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StandardInputAt input(fileno(file));
    EXPECT_TRUE(StandardInputIsFile());
    std::fclose(file);
}

TEST(StandardInputIsFile, FalseForAPipe) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
        StandardInputAt input(fds[0]);
        EXPECT_FALSE(StandardInputIsFile());
    }
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
