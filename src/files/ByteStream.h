// Byte sources and sinks for the picture readers and writers: files or memory, read and written
// in order, plus the byte-order helpers of their layouts.
#pragma once

#include "files/SysIO.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvel {

inline uint16_t Get_LE16(const uint8_t *p) {
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t Get_LE32(const uint8_t *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t Get_BE16(const uint8_t *p) {
    return uint16_t(p[0] << 8 | p[1]);
}
inline uint32_t Get_BE32(const uint8_t *p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
inline void Put_LE16(uint8_t *p, uint16_t v) {
    p[0] = uint8_t(v), p[1] = uint8_t(v >> 8);
}
inline void Put_LE32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void Put_BE16(uint8_t *p, uint16_t v) {
    p[0] = uint8_t(v >> 8), p[1] = uint8_t(v);
}
inline void Put_BE32(uint8_t *p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

// Bytes read in order from a store of known size. The bytes at hand form a window that is
// refilled from the store as it runs out.
class a_byte_source {
public:
    virtual ~a_byte_source() = default;
    a_byte_source(const a_byte_source &) = delete;
    a_byte_source &operator=(const a_byte_source &) = delete;

    // Exactly n bytes into dst; false when fewer are left (dst is then undefined).
    bool Read(void *dst, size_t n);
    bool Get_Byte(uint8_t &b) {
        if (cur_ == end_ && !Refill()) return false;
        b = *cur_++;
        return true;
    }
    // Passes over n bytes; false when fewer are left.
    bool Skip(uint64_t n);
    // Bytes consumed since the start of the store.
    uint64_t Position() const { return end_pos_ - uint64_t(end_ - cur_); }
    // Bytes the store holds after the position.
    uint64_t Remaining() const { return size_ - Position(); }

protected:
    explicit a_byte_source(uint64_t size) : size_(size) {}
    // Makes the next bytes of the store the window; false at the end or when the store fails.
    virtual bool Refill() = 0;
    // Empties the window and moves the store to pos (at most size_).
    virtual bool Seek(uint64_t pos) = 0;

    const uint8_t *cur_ = nullptr;
    const uint8_t *end_ = nullptr;
    uint64_t end_pos_ = 0; // store position of end_
    uint64_t size_;
};

// The bytes of a block of memory the caller keeps alive.
class a_mem_source final : public a_byte_source {
public:
    a_mem_source(const void *data, size_t size);

private:
    bool Refill() override { return false; }
    bool Seek(uint64_t) override { return false; }
};

// The bytes of a file, opened for reading at construction.
class a_file_source final : public a_byte_source {
public:
    explicit a_file_source(const FSSpec &path);
    ~a_file_source() override;
    bool Is_Open() const { return !Is_Null_Fd(fd_); }

private:
    bool Refill() override;
    bool Seek(uint64_t pos) override;

    a_file_handle fd_;
    std::vector<uint8_t> buf_;
};

// Bytes written in order, gathered in a buffer and passed to the store in large pieces.
// Failures are sticky: after the first one nothing more is stored.
class a_byte_sink {
public:
    virtual ~a_byte_sink() = default;
    a_byte_sink(const a_byte_sink &) = delete;
    a_byte_sink &operator=(const a_byte_sink &) = delete;

    // Appends n bytes; false once any write has failed.
    bool Write(const void *src, size_t n);
    bool Put_Byte(uint8_t b) {
        if (used_ == buf_.size() && !Flush()) return false;
        buf_[used_++] = b;
        return !failed_;
    }
    // Passes the buffered bytes to the store; false once any write has failed.
    bool Flush();
    bool Failed() const { return failed_; }
    // Bytes written so far, stored or buffered.
    uint64_t Position() const { return stored_ + used_; }

protected:
    a_byte_sink();
    // Stores n bytes after those stored before; false on failure.
    virtual bool Put(const uint8_t *p, size_t n) = 0;

private:
    std::vector<uint8_t> buf_;
    size_t used_ = 0;
    uint64_t stored_ = 0;
    bool failed_ = false;
};

// Bytes gathered in memory (the clipboard, tests).
class a_mem_sink final : public a_byte_sink {
public:
    // Everything written so far.
    const std::vector<uint8_t> &Bytes() {
        Flush();
        return bytes_;
    }

private:
    bool Put(const uint8_t *p, size_t n) override;
    std::vector<uint8_t> bytes_;
};

// A file replaced only once it is whole: the bytes go to a new file in the target's folder,
// which takes the target's name at Commit, after every byte reached the disk. Destroyed without
// a successful Commit, it removes the new file and the target stays as it was.
class a_file_sink final : public a_byte_sink {
public:
    explicit a_file_sink(const FSSpec &target);
    ~a_file_sink() override;
    // False when the new file could not be made; every write then fails.
    bool Is_Open() const { return fd_ >= 0; }
    // Flushes, syncs and closes the new file and renames it over the target: FILE_OK, or
    // FILE_FAILED with the target untouched.
    int16_t Commit();

private:
    bool Put(const uint8_t *p, size_t n) override;
    void Discard();

    std::string target_, temp_;
    int fd_ = -1;
};

// Runs write(sink) into a file sink for path and commits it when write returns 0. The result is
// write's, or FILE_FAILED when the file could not be made or committed; any failure leaves the
// file at path as it was.
template <typename a_write> int16_t Write_File_Safely(const FSSpec &path, a_write write) {
    a_file_sink sink(path);
    if (!sink.Is_Open()) return FILE_FAILED;
    int16_t err = write(static_cast<a_byte_sink &>(sink));
    return err != 0 ? err : sink.Commit();
}

} // namespace morvel
