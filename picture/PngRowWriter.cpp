/*
 * Builds a PNG file in memory. The constructor writes the signature and the IHDR chunk. Each
 * AddRow filters one row and feeds it to a single deflate stream, and the compressed bytes are cut
 * into IDAT chunks as they build up. The height-th row ends the stream. Finish appends IEND and
 * hands over the bytes.
 */
#include "PngRowWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace kestrow {

namespace {

// Compressed data goes out in chunks of this size: the usual choice of PNG writers.
constexpr size_t kChunkBytes = size_t(1) << 16;
// PNG's filter type bytes: 0 keeps a row as it is, 2 subtracts the byte above.
constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kFilterUp = 2;

// Most significant byte first, as PNG's lengths, sizes and CRCs need: 300 gives 00 00 01 2C.
void PutBigEndian(std::string& out, uint32_t value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

}  // namespace

// Holding the z_stream here makes deflateEnd run whenever the writer is destroyed.
struct PngRowWriter::Deflate {
    z_stream Stream{};
    Deflate() {
        if (deflateInit(&Stream, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::bad_alloc();
    }
    ~Deflate() { deflateEnd(&Stream); }
};

PngRowWriter::PngRowWriter(int32_t width, int32_t height) : width_(width), height_(height) {
    if (width < 1 || height < 1) throw std::invalid_argument("a PNG picture needs at least one pixel");
    deflate_ = std::make_unique<Deflate>();
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    file_.append(signature, 8);
    std::string header;
    PutBigEndian(header, uint32_t(width));
    PutBigEndian(header, uint32_t(height));
    // 8 bits a sample, colour type 2 (RGB), deflate, adaptive filtering's method 0, no interlace.
    header.append({char(8), char(2), char(0), char(0), char(0)});
    Chunk("IHDR", reinterpret_cast<const uint8_t*>(header.data()), header.size());
    const size_t rowBytes = size_t(width) * 3;
    // The filter byte, then three bytes a pixel: width 5 gives 16 bytes.
    filtered_.resize(rowBytes + 1);
    previous_.reserve(rowBytes);
}

PngRowWriter::~PngRowWriter() = default;

void PngRowWriter::AddRow(const uint8_t* rgb) {
    if (rows_ >= height_) throw std::logic_error("more rows than the picture has");
    const size_t rowBytes = size_t(width_) * 3;
    // The first row is never compared, since previous_ is still empty.
    const bool repeated = rows_ > 0 && std::memcmp(previous_.data(), rgb, rowBytes) == 0;
    filtered_[0] = char(repeated ? kFilterUp : kFilterNone);
    // Under "up" each byte is stored less the byte above, so an identical row is all zeros;
    // previous_ already equals it.
    if (repeated) std::memset(filtered_.data() + 1, 0, rowBytes);
    else {
        std::memcpy(filtered_.data() + 1, rgb, rowBytes);
        previous_.assign(reinterpret_cast<const char*>(rgb), rowBytes);
    }
    ++rows_;
    Compress(reinterpret_cast<const uint8_t*>(filtered_.data()), filtered_.size(), rows_ == height_);
}

void PngRowWriter::Compress(const uint8_t* data, size_t length, bool last) {
    z_stream& z = deflate_->Stream;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(length);
    uint8_t out[1 << 14];
    int status = Z_OK;
    do {
        z.next_out = out;
        z.avail_out = sizeof out;
        status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) throw std::runtime_error("the picture's compression failed");
        idat_.append(reinterpret_cast<const char*>(out), sizeof out - z.avail_out);
    } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
    // Full chunks go out at once; the last row also sends the remainder. For example, 150000 bytes
    // gives chunks of 65536, 65536 and 18928.
    while (idat_.size() >= kChunkBytes || (last && !idat_.empty())) {
        const size_t length = std::min(idat_.size(), kChunkBytes);
        Chunk("IDAT", reinterpret_cast<const uint8_t*>(idat_.data()), length);
        idat_.erase(0, length);
    }
}

void PngRowWriter::Chunk(const char type[4], const uint8_t* data, size_t length) {
    PutBigEndian(file_, uint32_t(length));
    file_.append(type, 4);
    file_.append(reinterpret_cast<const char*>(data), length);
    // The CRC covers the type and data, not the length.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // zlib's crc32 of no bytes at a null pointer hands back its starting value, not `crc`.
    if (length > 0) crc = crc32(crc, data, uInt(length));
    PutBigEndian(file_, uint32_t(crc));
}

std::string PngRowWriter::Finish() {
    if (rows_ != height_) throw std::logic_error("the picture's rows are not all added");
    Chunk("IEND", nullptr, 0);
    return std::move(file_);
}

}  // namespace kestrow
