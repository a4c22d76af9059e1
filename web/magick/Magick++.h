// The part of the image library's interface the toolkit and the painter use,
// for the web page, which has no image library: images are 8-bit PNG files
// decoded with libpng, held as the library's 16-bit pixels, and colours
// scale to and from doubles as the library scales them, so every texel and
// every sampled colour comes out as on the desktop.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Magick {

using Quantum = uint16_t;
const double kMaxQuantum = 65535.0;

struct PixelPacket {
    Quantum blue = 0, green = 0, red = 0, opacity = 0; // opacity 0: opaque
};

enum StorageType { CharPixel };
enum ImageType { TrueColorType };

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& what) : std::runtime_error(what) {}
};
class Warning : public Exception {
  public:
    using Exception::Exception;
};
class ErrorFileOpen : public Exception {
  public:
    using Exception::Exception;
};
class ErrorMissingDelegate : public Exception {
  public:
    using Exception::Exception;
};

class Color {
  public:
    Color() = default;
    explicit Color(const PixelPacket& p) : packet(p) {}
    double alpha() const { return packet.opacity / kMaxQuantum; }
    const PixelPacket& pixel() const { return packet; }

  private:
    PixelPacket packet;
};

class ColorRGB {
  public:
    ColorRGB() = default;
    ColorRGB(double r, double g, double b) : r(toQuantum(r)), g(toQuantum(g)), b(toQuantum(b)) {}
    explicit ColorRGB(const Color& c)
        : r(c.pixel().red), g(c.pixel().green), b(c.pixel().blue) {}
    double red() const { return r / kMaxQuantum; }
    double green() const { return g / kMaxQuantum; }
    double blue() const { return b / kMaxQuantum; }

  private:
    // Truncated, as the library does.
    static Quantum toQuantum(double d) { return static_cast<Quantum>(d * kMaxQuantum); }
    Quantum r = 0, g = 0, b = 0;
};

class Blob {
  public:
    Blob() = default;
    Blob(const void* data, size_t length) : bytes(static_cast<const char*>(data), length) {}
    const void* data() const { return bytes.data(); }
    size_t length() const { return bytes.size(); }

  private:
    std::string bytes;
};

class Image {
  public:
    Image() = default;
    Image(unsigned w, unsigned h, const std::string& map, StorageType type, const void* bytes);
    virtual ~Image() = default;
    Image(const Image&) = default;
    Image& operator=(const Image&) = default;

    /// Reads the size from the file's header (a PNG file).
    void ping(const std::string& path);
    /// Reads the file's pixels (a PNG file of 8 or 16 bits).
    void read(const std::string& path);
    /// The same from a file's bytes.
    void ping(const Blob& blob);
    void read(const Blob& blob);
    /// w * h pixels of 3 bytes (map "RGB"), rows top first.
    void read(unsigned w, unsigned h, const std::string& map, StorageType type, const void* bytes);

    unsigned columns() const { return cols; }
    unsigned rows() const { return rowCount; }
    void modifyImage() {}
    void type(ImageType) {}
    PixelPacket* getPixels(int x, int y, unsigned w, unsigned h);
    void syncPixels() {}
    /// Turns the rows upside down.
    void flip();
    // The page writes no image files: these throw Exception.
    void magick(const std::string&) {}
    void fileName(const std::string& name) { file = name; }
    void write(const std::string& path);
    void write(Blob* blob);

  private:
    unsigned cols = 0, rowCount = 0;
    std::string file;
    std::vector<PixelPacket> packets;
};

} // namespace Magick
