/*
 * Builds a ZIP archive front to back: each member is a local header, deflated bytes and, if
 * streamed, a data descriptor, with the central directory last. All output goes through put, whose
 * running count supplies the offsets finish later records. A streamed member's pieces are deflated
 * independently, in worker threads when more than one is allowed, and written in order by the
 * calling thread, which merges their CRCs and sizes. Workers and caller share a ring of slots
 * guarded by one mutex and one condition variable. Members must be added before finish.
 */
#include "export/ZipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// Level 1 measured best here: level 2 packs a sheet's XML 7 % smaller for 6 % more time, level 3
// 13 % smaller for 37 % more.
constexpr int Level = 1;
constexpr size_t BufferBytes = 128 * 1024;
constexpr uint16_t Deflated = 8;
constexpr uint16_t StreamedFlag = 1 << 3; // sizes and CRC in a data descriptor after the data
constexpr uint16_t Version20 = 20;
constexpr uint16_t Version45 = 45; // ZIP64
// Doubles as the ZIP64 marker: a 32-bit field holding it sends the reader to a 64-bit value
// elsewhere, so a real value equal to it needs ZIP64 too.
constexpr uint32_t Max32 = 0xFFFFFFFFu;
// A fixed time (1980-01-01 00:00) so that the same table gives the same archive.
constexpr uint16_t DosTime = 0;
// Years since 1980, month and day packed as 0, 1, 1, giving 33. Month and day count from 1, so a
// plain 0 would be no valid date.
constexpr uint16_t DosDate = (0 << 9) | (1 << 5) | 1;

// Low byte first whatever the machine's byte order: 0x0102 gives 02 01. Bits above the low sixteen
// are dropped, so callers cap or mark larger values themselves.
void le16(std::string &s, uint64_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void le32(std::string &s, uint64_t v)
{
    le16(s, v & 0xFFFF);
    le16(s, (v >> 16) & 0xFFFF);
}
void le64(std::string &s, uint64_t v)
{
    le32(s, v & Max32);
    le32(s, v >> 32);
}

} // namespace

// With a drain set, the held bytes leave first and the buffer restarts at 0, so it grows just for
// a single request larger than itself: 200000 bytes asked of a 131072-byte buffer make it 262144.
// Without a drain the bytes stay and the buffer grows around them.
void PieceBuffer::makeRoom(size_t n)
{
    if (m_size > 0 && m_drain) {
        m_drain(QByteArrayView(m_bytes.data(), static_cast<qsizetype>(m_size)));
        m_size = 0;
    }
    if (m_size + n > m_bytes.size())
        m_bytes.resize(std::max(m_size + n, std::max(m_bytes.size() * 2, BufferBytes)));
}

// One raw deflate stream at a time, reused from piece to piece.
class ZipWriter::Deflater {
public:
    Deflater()
    {
        // Negative window bits select raw deflate, without the zlib header and checksum, which is
        // the form a ZIP member holds.
        if (deflateInit2(&m_z, Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&m_z); }
    // zlib's internal state points back at its z_stream, so a copied object would not work and
    // would free the same state twice.
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // Keeps the allocated state and the settings but forgets the history, so a piece never refers
    // back to bytes of the piece this object deflated before.
    void reset() { deflateReset(&m_z); }
    // Deflates bytes onto the end of out; flush as deflate() takes it.
    void deflate(QByteArrayView bytes, int flush, std::string &out)
    {
        const char *in = bytes.data();
        size_t left = static_cast<size_t>(bytes.size());
        for (;;) {
            // avail_in is a 32-bit count, so long input goes in steps of at most 1 GiB. For 3 GiB
            // the first two steps use Z_NO_FLUSH and the third the caller's flush; empty input
            // still makes one pass, which lets a bare flush through.
            const uInt take = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
            m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in));
            m_z.avail_in = take;
            const int mode = take == left ? flush : Z_NO_FLUSH;
            int result = Z_OK;
            do {
                m_z.next_out = m_scratch.data();
                m_z.avail_out = static_cast<uInt>(m_scratch.size());
                result = ::deflate(&m_z, mode);
                if (result == Z_STREAM_ERROR)
                    throw std::logic_error("deflate");
                out.append(reinterpret_cast<const char *>(m_scratch.data()),
                           m_scratch.size() - m_z.avail_out);
            } while (m_z.avail_out == 0 || (mode == Z_FINISH && result != Z_STREAM_END));
            in += take;
            left -= take;
            if (left == 0)
                return;
        }
    }

private:
    // Zeroed so that deflateInit2 finds null allocator pointers and takes zlib's own.
    z_stream m_z{};
    std::vector<Bytef> m_scratch = std::vector<Bytef>(32 * 1024);
};

// A piece made: its deflated bytes and what the member's CRC and size take from it.
struct ZipWriter::Piece {
    std::string packed;
    uint32_t crc = 0;
    uint64_t size = 0;
    std::exception_ptr failure;
    bool done = false;

    void make(int piece, bool last, Deflater &deflater, PieceBuffer &buffer,
              const std::function<void(int, PieceBuffer &)> &write)
    {
        packed.clear();
        crc = 0;
        size = 0;
        deflater.reset();
        // The buffer is reused, and a piece whose write threw may have left bytes in it that must
        // not reach this one.
        buffer.m_size = 0;
        // CRC and size are taken from the plain bytes, before deflating, as the ZIP fields
        // require.
        buffer.m_drain = [&](QByteArrayView bytes) {
            crc = static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef *>(bytes.data()),
                                                static_cast<z_size_t>(bytes.size())));
            size += static_cast<uint64_t>(bytes.size());
            deflater.deflate(bytes, Z_NO_FLUSH, packed);
        };
        write(piece, buffer);
        // Hands over what is still buffered. It must come before the flush below, or the piece's
        // tail would be missing from the stream, the CRC and the size.
        buffer.makeRoom(0);
        // A sync flush ends the piece on a byte of its own, so the next piece's stream can
        // follow it; only the member's last piece ends the deflate stream.
        deflater.deflate({}, last ? Z_FINISH : Z_SYNC_FLUSH, packed);
        // The drain holds references to this piece and its deflater, so it is not kept beyond the
        // call.
        buffer.m_drain = nullptr;
    }
};

ZipWriter::ZipWriter(ByteSink out, int threads, uint64_t zip64From)
    : m_out(std::move(out)), m_threads(std::max(1, threads)), m_zip64From(zip64From)
{
}

ZipWriter::~ZipWriter() = default;

// hardware_concurrency may return 0 when it cannot tell; the clamp turns that into 1, and 16 into
// 8.
int ZipWriter::machineThreads()
{
    // Eight keep a million rows near a third of a second here and leave cores to the rest of
    // the machine.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void ZipWriter::put(QByteArrayView bytes)
{
    m_out(bytes);
    m_written += static_cast<uint64_t>(bytes.size());
}

// Records the member's offset before anything of it is written. A streamed member gets here with
// CRC and sizes still 0; one from add already has them.
void ZipWriter::localHeader(Entry &entry)
{
    entry.offset = m_written;
    std::string h;
    le32(h, 0x04034b50);
    le16(h, entry.zip64 ? Version45 : Version20);
    le16(h, entry.streamed ? StreamedFlag : 0);
    le16(h, Deflated);
    le16(h, DosTime);
    le16(h, DosDate);
    le32(h, entry.crc);
    if (entry.zip64) {
        le32(h, Max32);
        le32(h, Max32);
    } else {
        le32(h, entry.packed);
        le32(h, entry.size);
    }
    le16(h, entry.name.size());
    // Two bytes of id, two of length and two 8-byte sizes: 20. The 16 written below counts the
    // sizes alone.
    le16(h, entry.zip64 ? 20 : 0);
    h += entry.name;
    if (entry.zip64) {
        // The sizes follow in the data descriptor, as 64-bit values.
        le16(h, 0x0001);
        le16(h, 16);
        le64(h, entry.size);
        le64(h, entry.packed);
    }
    put(QByteArrayView(h.data(), static_cast<qsizetype>(h.size())));
}

// The sizes' width must follow the same zip64 flag as the local header, since a reader judges the
// width by that header. The packed size comes first here, whereas the ZIP64 extra field starts
// with the plain size.
void ZipWriter::dataDescriptor(const Entry &entry)
{
    std::string d;
    le32(d, 0x08074b50);
    le32(d, entry.crc);
    if (entry.zip64) {
        le64(d, entry.packed);
        le64(d, entry.size);
    } else {
        le32(d, entry.packed);
        le32(d, entry.size);
    }
    put(QByteArrayView(d.data(), static_cast<qsizetype>(d.size())));
}

// Deflates everything before writing the header, so CRC and sizes stand in the header and no
// descriptor is needed. The packed bytes are all in memory meanwhile.
void ZipWriter::add(const std::string &name, QByteArrayView bytes)
{
    Entry entry;
    entry.name = name;
    entry.size = static_cast<uint64_t>(bytes.size());
    entry.zip64 = entry.size >= m_zip64From;
    entry.crc = static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef *>(bytes.data()),
                                              static_cast<z_size_t>(bytes.size())));
    std::string packed;
    Deflater deflater;
    deflater.deflate(bytes, Z_FINISH, packed);
    entry.packed = packed.size();
    localHeader(entry);
    put(QByteArrayView(packed.data(), static_cast<qsizetype>(packed.size())));
    m_entries.push_back(entry);
}

void ZipWriter::addPieces(const std::string &name, int count, uint64_t sizeBound,
                          const std::function<void(int piece, PieceBuffer &buffer)> &make,
                          const std::function<void(int piece)> &written)
{
    // A count of 0 still calls make for piece 0, so the deflate stream gets its end.
    count = std::max(count, 1);
    Entry entry;
    entry.name = name;
    entry.streamed = true;
    // Deflate may add a little to what does not compress.
    entry.zip64 = sizeBound + sizeBound / 64 + 1024 * static_cast<uint64_t>(count) >= m_zip64From;
    localHeader(entry);

    const auto emit = [&](int i, const Piece &piece) {
        if (piece.size > static_cast<uint64_t>(std::numeric_limits<z_off_t>::max()))
            throw std::length_error("a piece too large to combine its CRC");
        // Joins the checksums without rereading the bytes. The result depends on order, so pieces
        // must come here in sequence; the starting 0 is the CRC of no bytes.
        entry.crc = static_cast<uint32_t>(
            crc32_combine(entry.crc, piece.crc, static_cast<z_off_t>(piece.size)));
        entry.size += piece.size;
        entry.packed += piece.packed.size();
        put(QByteArrayView(piece.packed.data(), static_cast<qsizetype>(piece.packed.size())));
        if (written)
            written(i);
    };

    const int threads = std::min(m_threads, count);
    if (threads == 1) {
        Deflater deflater;
        PieceBuffer buffer;
        Piece piece;
        for (int i = 0; i < count; ++i) {
            piece.make(i, i == count - 1, deflater, buffer, make);
            emit(i, piece);
        }
    } else {
        // Pieces i .. i + window - 1 may be made while piece i waits to be written: enough to
        // keep every thread busy while one piece is written, few enough to keep the memory small.
        const int window = threads + 2;
        // Piece i uses slot i % window. With 4 threads the window is 6: piece 6 shares slot 0 with
        // piece 0 and cannot start until piece 0 is written and emitted is 1.
        std::vector<Piece> slots(static_cast<size_t>(window));
        std::mutex mutex;
        std::condition_variable changed;
        int next = 0;    // the next piece to start
        int emitted = 0; // pieces written
        bool stop = false;
        const auto work = [&] {
            Deflater deflater;
            PieceBuffer buffer;
            std::unique_lock lock(mutex);
            for (;;) {
                changed.wait(lock,
                             [&] { return stop || next >= count || next < emitted + window; });
                if (stop || next >= count)
                    return;
                const int i = next++;
                Piece &piece = slots[static_cast<size_t>(i % window)];
                // The slot belongs to this worker until done is set, so the slow work runs without
                // the lock and the other workers go on.
                lock.unlock();
                try {
                    piece.make(i, i == count - 1, deflater, buffer, make);
                } catch (...) {
                    // An exception leaving a thread's function would end the program, so it is
                    // kept for the calling thread to rethrow when this piece's turn comes.
                    piece.failure = std::current_exception();
                }
                lock.lock();
                piece.done = true;
                changed.notify_all();
            }
        };
        std::vector<std::thread> pool;
        const auto joinAll = [&] {
            {
                const std::lock_guard guard(mutex);
                // Set under the mutex so that a worker about to wait cannot miss it. Workers
                // finish the piece in hand before they return.
                stop = true;
            }
            changed.notify_all();
            for (std::thread &t : pool)
                t.join();
            pool.clear();
        };
        // Covers thread creation, a failed piece and a throwing sink or callback alike: the
        // threads use this function's locals and must be joined before those go.
        try {
            for (int t = 0; t < threads; ++t)
                pool.emplace_back(work);
            for (int i = 0; i < count; ++i) {
                Piece &piece = slots[static_cast<size_t>(i % window)];
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return piece.done; });
                }
                if (piece.failure)
                    std::rethrow_exception(piece.failure);
                emit(i, piece);
                {
                    const std::lock_guard guard(mutex);
                    // Cleared in the same locked step that frees the slot; a stale true would let
                    // the caller write old bytes as piece i + window.
                    piece.done = false;
                    ++emitted;
                }
                changed.notify_all();
            }
        } catch (...) {
            joinAll();
            throw;
        }
        joinAll();
    }
    dataDescriptor(entry);
    m_entries.push_back(entry);
}

void ZipWriter::finish()
{
    const uint64_t start = m_written;
    // Capped at Max32 because a 32-bit field cannot hold more, however high the threshold was set.
    const uint64_t limit = std::min<uint64_t>(m_zip64From, Max32);
    std::string cd;
    for (const Entry &e : m_entries) {
        // The extra field holds just the values whose 32-bit fields are set to Max32, in fixed
        // order: both sizes, then the offset. A small member far into the archive has 8 bytes of
        // it, recorded as length 12 with id and length.
        const bool bigSize = e.size >= limit || e.packed >= limit;
        const bool bigOffset = e.offset >= limit;
        std::string extra;
        if (bigSize) {
            le64(extra, e.size);
            le64(extra, e.packed);
        }
        if (bigOffset)
            le64(extra, e.offset);
        le32(cd, 0x02014b50);
        le16(cd, Version45); // made by
        le16(cd, e.zip64 || !extra.empty() ? Version45 : Version20);
        le16(cd, e.streamed ? StreamedFlag : 0);
        le16(cd, Deflated);
        le16(cd, DosTime);
        le16(cd, DosDate);
        le32(cd, e.crc);
        le32(cd, bigSize ? Max32 : e.packed);
        le32(cd, bigSize ? Max32 : e.size);
        le16(cd, e.name.size());
        le16(cd, extra.empty() ? 0 : extra.size() + 4);
        le16(cd, 0); // comment
        le16(cd, 0); // disk
        le16(cd, 0); // internal attributes
        le32(cd, 0); // external attributes
        le32(cd, bigOffset ? Max32 : e.offset);
        cd += e.name;
        if (!extra.empty()) {
            le16(cd, 0x0001);
            le16(cd, extra.size());
            cd += extra;
        }
    }
    // Taken before the end records join the same string, as they do not count towards the
    // directory's size.
    const uint64_t size = cd.size();
    const uint64_t end = start + size;
    const bool zip64 =
        start >= limit || size >= limit || m_entries.size() >= 0xFFFF ||
        std::any_of(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.zip64; });
    if (zip64) {
        le32(cd, 0x06064b50);
        // Made up of 4 bytes of versions, 8 of disk numbers and 32 of counts, size and offset.
        le64(cd, 44); // the record's size after this field
        le16(cd, Version45);
        le16(cd, Version45);
        le32(cd, 0);
        le32(cd, 0);
        le64(cd, m_entries.size());
        le64(cd, m_entries.size());
        le64(cd, size);
        le64(cd, start);
        le32(cd, 0x07064b50); // its locator
        le32(cd, 0);
        // Where the ZIP64 end record starts, right behind the directory, so a reader coming from
        // the archive's end can find it.
        le64(cd, end);
        le32(cd, 1);
    }
    le32(cd, 0x06054b50);
    le16(cd, 0);
    le16(cd, 0);
    // A count of 0xFFFF or more is capped here and stands in full in the ZIP64 record, which the
    // test above then guarantees.
    le16(cd, std::min<size_t>(m_entries.size(), 0xFFFF));
    le16(cd, std::min<size_t>(m_entries.size(), 0xFFFF));
    le32(cd, zip64 ? Max32 : size);
    le32(cd, zip64 ? Max32 : start);
    le16(cd, 0);
    put(QByteArrayView(cd.data(), static_cast<qsizetype>(cd.size())));
}
