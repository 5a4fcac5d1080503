#pragma once
// A PNG encoder fed one row of pixels at a time, so that a picture larger than memory would
// allow never has to be held whole, and whoever feeds it can stop between rows. 8-bit RGB,
// no interlace; zlib's deflate does the compressing.

#include <cstdint>
#include <memory>
#include <string>

namespace kestrow {

class PngRowWriter {
public:
    /// Throws std::invalid_argument for a side below 1 or above PNG's 2^31 - 1.
    PngRowWriter(int32_t width, int32_t height);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    /// The next row, top first: width pixels of three bytes (red, green, blue). A row equal to
    /// the one before is written with the "up" filter (all zero bytes, which deflate packs to
    /// almost nothing); any other row unfiltered, as its runs of one colour already pack well.
    void AddRow(const uint8_t* rgb);
    /// The file's bytes, once every row has been added; throws std::logic_error before.
    std::string Finish();

private:
    struct Deflate;
    void Compress(const uint8_t* data, size_t length, bool last);
    void Chunk(const char type[4], const uint8_t* data, size_t length);

    int32_t width_;
    int32_t height_;
    int32_t rows_ = 0;
    std::string filtered_;  // a row with its filter byte
    std::string previous_;  // the last row added, to tell a repeated row
    std::string idat_;      // compressed bytes not yet put in a chunk
    std::string file_;
    std::unique_ptr<Deflate> deflate_;
};

}  // namespace kestrow
