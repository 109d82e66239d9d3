#pragma once

#include "export/ExportText.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The bytes of one piece of a streamed member, handed to deflate as they grow so that a piece
// never sits in memory whole.
class PieceBuffer {
public:
    // Room for n more bytes after those written, which grow(n) then counts; when the buffer is
    // full, what it holds goes to deflate first (so a pointer from reserve lasts until the next).
    char *reserve(size_t n)
    {
        if (m_size + n > m_bytes.size())
            makeRoom(n);
        return m_bytes.data() + m_size;
    }
    void grow(size_t n) { m_size += n; }
    void append(QByteArrayView bytes)
    {
        const size_t n = static_cast<size_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), reserve(n));
        m_size += n;
    }

private:
    friend class ZipWriter;
    void makeRoom(size_t n);

    std::vector<char> m_bytes;
    size_t m_size = 0;
    std::function<void(QByteArrayView)> m_drain;
};

// A ZIP archive of deflated members written front to back to a sink, for the parts of a
// workbook. A large member is made in pieces on several threads at once: each piece is deflated
// on its own (a raw deflate stream ended by a sync flush, the last by its end) and the pieces are
// written in order, so the member is one valid deflate stream and only the pieces in flight are
// in memory. ZIP64 records are written where a member or an offset may not fit in 32 bits.
class ZipWriter {
public:
    // A member that may reach this size is written with ZIP64 sizes, and an offset or a
    // directory that reaches it with ZIP64 records; tests lower it to try ZIP64 on small
    // archives. (LibreOffice 7.4 reads no ZIP64 member written as a stream, Python's zipfile does;
    // only a sheet of more than 4 GiB of XML needs one.)
    static constexpr uint64_t Zip64From = 0xFFFFFFFFu;

    // threads: the most pieces made at once (at least 1).
    explicit ZipWriter(ByteSink out, int threads, uint64_t zip64From = Zip64From);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // A small member, deflated in place.
    void add(const std::string &name, QByteArrayView bytes);
    // A member of pieces 0..count-1 that make(piece, buffer) writes, on any thread and in any
    // order; sizeBound is the most bytes they can hold together. written(piece) hears, on the
    // calling thread, each piece once it is in the archive. What make throws is thrown here.
    void addPieces(const std::string &name, int count, uint64_t sizeBound,
                   const std::function<void(int piece, PieceBuffer &buffer)> &make,
                   const std::function<void(int piece)> &written = {});
    // The central directory; nothing may be added after it.
    void finish();

    // How many threads a writing of this machine takes.
    static int machineThreads();

private:
    struct Entry {
        std::string name;
        uint32_t crc = 0;
        uint64_t packed = 0;
        uint64_t size = 0;
        uint64_t offset = 0;
        bool streamed = false;
        bool zip64 = false;
    };
    struct Piece;
    class Deflater;

    void put(QByteArrayView bytes);
    void localHeader(Entry &entry);
    void dataDescriptor(const Entry &entry);

    ByteSink m_out;
    int m_threads;
    uint64_t m_zip64From;
    uint64_t m_written = 0;
    std::vector<Entry> m_entries;
};
