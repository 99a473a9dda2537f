// Shared pieces of the fuzz targets: property checks, fields read from the input, exact heap copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// A broken property stops the run; libFuzzer saves the input that did it.
#define FUZZ_CHECK(condition, ...)                                          \
    do {                                                                    \
        if (!(condition)) {                                                 \
            std::fprintf(stderr, "property broken: %s\n  ", #condition);    \
            std::fprintf(stderr, __VA_ARGS__);                              \
            std::fputc('\n', stderr);                                       \
            __builtin_trap();                                               \
        }                                                                   \
    } while (0)

// Reads fixed-size fields from the front of the input; past its end they
// read as zero bytes, so every input is a valid one.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <typename T>
    T Take() {
        unsigned char bytes[sizeof(T)] = {};
        std::size_t n = size_ < sizeof bytes ? size_ : sizeof bytes;
        if (n > 0) std::memcpy(bytes, data_, n);
        data_ += n;
        size_ -= n;
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    // The bytes up to the next NUL (which is consumed) or the end.
    std::string TakeText() {
        const void* nul = size_ > 0 ? std::memchr(data_, '\0', size_) : nullptr;
        std::size_t n = nul ? static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - data_) : size_;
        std::string text(reinterpret_cast<const char*>(data_), n);
        std::size_t used = nul ? n + 1 : n;
        data_ += used;
        size_ -= used;
        return text;
    }

    std::string TakeRest() {
        std::string rest(reinterpret_cast<const char*>(data_), size_);
        data_ += size_;
        size_ = 0;
        return rest;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
};

// A heap block of exactly size bytes (never null, even for 0), so
// AddressSanitizer reports the first byte read or written past its end.
inline std::unique_ptr<char[]> ExactBlock(std::size_t size, char fill) {
    std::unique_ptr<char[]> block(new char[size]);
    std::memset(block.get(), fill, size);
    return block;
}

// A terminated copy of text in a block of exactly its length plus one.
inline std::unique_ptr<char[]> ExactText(const std::string& text) {
    std::unique_ptr<char[]> block(new char[text.size() + 1]);
    std::memcpy(block.get(), text.c_str(), text.size() + 1);
    return block;
}

// Bit-for-bit, so negative zero differs from zero.
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Printable form of a byte string for the messages.
inline std::string Escaped(const char* data, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return out;
}
inline std::string Escaped(const std::string& text) { return Escaped(text.data(), text.size()); }
