#include "record/ZLink.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

const char* const ZLink::kDefaultBase = "http://127.0.0.1:8080/";

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string base64url(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (size_t k = 0; k < 3; k++)
            v = v << 8 | (k < n ? (unsigned char)bytes[i + k] : 0);
        for (size_t k = 0; k <= n; k++)
            out += kAlphabet[v >> (18 - 6 * k) & 63];
    }
    return out;
}

// False for a character outside the alphabet or a length no encoding gives.
bool unbase64url(const std::string& text, std::string* bytes) {
    if (text.size() % 4 == 1) return false;
    bytes->clear();
    bytes->reserve(text.size() * 3 / 4);
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
        if (!at) return false;
        v = (v << 6 | unsigned(at - kAlphabet)) & 0xffffff;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *bytes += char(v >> bits & 0xff);
        }
    }
    return true;
}

// Raw deflate (no header, no checksum), as the browser's "deflate-raw".
std::string deflateRaw(const std::string& bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = (Bytef*)bytes.data();
    z.avail_in = (uInt)bytes.size();
    z.next_out = (Bytef*)&out[0];
    z.avail_out = (uInt)out.size();
    int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::bad_alloc();
    return out;
}

// Inflates up to limit bytes; the reason on failure.
bool inflateRaw(const std::string& bytes, size_t limit, std::string* out, std::string* why) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        *why = "no memory to inflate it";
        return false;
    }
    z.next_in = (Bytef*)bytes.data();
    z.avail_in = (uInt)bytes.size();
    out->clear();
    char chunk[1 << 14];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = (Bytef*)chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        size_t got = sizeof chunk - z.avail_out;
        if (out->size() + got > limit) {
            inflateEnd(&z);
            *why = "it holds more than " + std::to_string(limit >> 20) + " MB";
            return false;
        }
        out->append(chunk, got);
    }
    bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) *why = "its data is not a compressed recording (the link may be cut off)";
    return whole;
}

} // namespace

std::string ZLink::fragment(const std::string& recording) {
    return "r=" + base64url(deflateRaw(recording));
}

std::string ZLink::make(const std::string& base, const std::string& recording) {
    return base.substr(0, base.find('#')) + "#" + fragment(recording);
}

bool ZLink::isLink(const std::string& text) {
    return text.find("#r=") != std::string::npos || text.compare(0, 2, "r=") == 0;
}

bool ZLink::read(const std::string& link, std::string* recording, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = "the link's recording cannot be read: " + why;
        return false;
    };
    size_t at = link.find("#r=");
    std::string data = at != std::string::npos ? link.substr(at + 3)
                       : link.compare(0, 2, "r=") == 0 ? link.substr(2)
                                                       : std::string();
    if (data.empty()) return fail("it holds no \"#r=\" with a recording after it");
    if (data.size() > kMaxDataChars)
        return fail("it is longer than " + std::to_string(kMaxDataChars >> 20) + " MB");
    std::string bytes, why;
    if (!unbase64url(data, &bytes))
        return fail("its data has characters or a length no link has (the link may be cut off "
                    "or changed)");
    if (!inflateRaw(bytes, kMaxRecordingBytes, recording, &why)) return fail(why);
    return true;
}
