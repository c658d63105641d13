/*
 * Reads and writes a binary ink format. It starts with "INK", a version byte and a little-endian
 * stroke count. Each stroke follows as a point count and x, y words. A 32-bit FNV-1a sum of all
 * earlier bytes ends it, least significant byte first. Decoding checks every field and limit
 * before it touches the output. Encoding clamps counts and coordinates to the same limits.
 */
#include <altools/ink.h>

#include <algorithm>

namespace {

constexpr BYTE kMagic[3] = {'I', 'N', 'K'};
constexpr DWORD kHeaderBytes = 6;  // magic, version, stroke count
constexpr DWORD kSumBytes = 4;

// These are the standard 32-bit FNV-1a offset basis and prime.
DWORD Fnv1a(const BYTE* bytes, size_t count) {
  DWORD sum = 2166136261u;
  for (size_t i = 0; i < count; ++i) sum = (sum ^ bytes[i]) * 16777619u;
  return sum;
}

class Reader {
 public:
  Reader(const BYTE* bytes, DWORD count) : bytes_(bytes), count_(count) {}
  bool Word(WORD& value) {
    // The subtraction cannot wrap because at_ never passes count_.
    if (count_ - at_ < 2) return false;
    value = static_cast<WORD>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  DWORD at() const { return at_; }

 private:
  const BYTE* bytes_;
  DWORD count_;
  DWORD at_ = 0;
};

void PutWord(std::vector<BYTE>& out, WORD value) {
  out.push_back(static_cast<BYTE>(value));
  out.push_back(static_cast<BYTE>(value >> 8));
}

WORD Coord(LONG value) { return static_cast<WORD>(std::clamp<LONG>(value, 0, INK_MAX_COORD)); }

}  // namespace

BOOL InkDecode(const BYTE* bytes, DWORD count, std::vector<InkStroke>& strokes) {
  // The smallest valid input is 10 bytes: the header and the sum, with no strokes.
  if (!bytes || count < kHeaderBytes + kSumBytes) return FALSE;
  if (!std::equal(kMagic, kMagic + 3, bytes) || bytes[3] != INK_VERSION) return FALSE;
  const DWORD body = count - kSumBytes;
  const DWORD stored = bytes[body] | bytes[body + 1] << 8 | bytes[body + 2] << 16 | DWORD{bytes[body + 3]} << 24;
  if (stored != Fnv1a(bytes, body)) return FALSE;

  // Reading starts after the magic and version, at the stroke count, and stops before the sum.
  Reader reader(bytes + 4, body - 4);
  WORD strokeCount = 0;
  if (!reader.Word(strokeCount) || strokeCount > INK_MAX_STROKES) return FALSE;
  std::vector<InkStroke> read(strokeCount);
  for (InkStroke& stroke : read) {
    WORD pointCount = 0;
    if (!reader.Word(pointCount) || pointCount > INK_MAX_POINTS) return FALSE;
    stroke.points.resize(pointCount);
    for (POINT& point : stroke.points) {
      WORD x = 0, y = 0;
      if (!reader.Word(x) || !reader.Word(y) || x > INK_MAX_COORD || y > INK_MAX_COORD) return FALSE;
      point = {x, y};
    }
  }
  // Bytes left over before the sum make the data invalid.
  if (reader.at() != body - 4) return FALSE;
  // On any failure above, strokes keeps its old contents.
  strokes = std::move(read);
  return TRUE;
}

std::vector<BYTE> InkEncode(const std::vector<InkStroke>& strokes) {
  std::vector<BYTE> out(kMagic, kMagic + 3);
  out.push_back(INK_VERSION);
  // Strokes and points past the limits are dropped, and each coordinate is clamped to
  // 0..INK_MAX_COORD, so -5 becomes 0.
  const size_t strokeCount = std::min<size_t>(strokes.size(), INK_MAX_STROKES);
  PutWord(out, static_cast<WORD>(strokeCount));
  for (size_t s = 0; s < strokeCount; ++s) {
    const std::vector<POINT>& points = strokes[s].points;
    const size_t pointCount = std::min<size_t>(points.size(), INK_MAX_POINTS);
    PutWord(out, static_cast<WORD>(pointCount));
    for (size_t p = 0; p < pointCount; ++p) {
      PutWord(out, Coord(points[p].x));
      PutWord(out, Coord(points[p].y));
    }
  }
  const DWORD sum = Fnv1a(out.data(), out.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(sum >> shift));
  return out;
}
