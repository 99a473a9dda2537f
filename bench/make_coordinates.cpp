// Writes the same seeded latitudes and longitudes twice: one coordinate per
// line in the notations people type, for tavik, and one latitude/longitude
// pair per line in GeographicLib's DMS notation, for GeoConvert.
// Usage: make_coordinates PAIRS SEED TAVIK_FILE GEOCONVERT_FILE
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

struct Angle {
    unsigned degrees, minutes;
    char seconds[32];  // 0 to 3 decimals, always below 60
    char hemisphere;
};

class Generator {
public:
    explicit Generator(unsigned long seed) : random_(seed) {}

    // The standard fixes mt19937_64's sequence but not the distributions':
    // a plain remainder keeps the files the same everywhere.
    unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

    Angle Next(unsigned maxDegrees, const char* hemispheres) {
        static const unsigned kScales[] = {1, 10, 100, 1000};
        Angle a;
        a.degrees = Below(maxDegrees);
        a.minutes = Below(60);
        unsigned decimals = Below(4);
        unsigned units = Below(60 * kScales[decimals]);
        if (decimals == 0) {
            std::snprintf(a.seconds, sizeof a.seconds, "%u", units);
        } else {
            std::snprintf(a.seconds, sizeof a.seconds, "%u.%0*u", units / kScales[decimals],
                          static_cast<int>(decimals), units % kScales[decimals]);
        }
        a.hemisphere = hemispheres[Below(2)];
        return a;
    }

private:
    std::mt19937_64 random_;
};

// Hemisphere letter before or after, blanks, colons, ASCII or UTF-8 marks,
// or a minus sign for south and west.
void WriteTavik(std::FILE* out, const Angle& a, unsigned form) {
    const unsigned d = a.degrees, m = a.minutes;
    const char* s = a.seconds;
    const char h = a.hemisphere;
    switch (form) {
        case 0: std::fprintf(out, "%c %u %u %s\n", h, d, m, s); break;
        case 1: std::fprintf(out, "%c%u %u %s\n", h, d, m, s); break;
        case 2: std::fprintf(out, "%u:%02u:%s%c\n", d, m, s, h); break;
        case 3: std::fprintf(out, "%u* %u' %s\" %c\n", d, m, s, h); break;
        case 4: std::fprintf(out, "%u\u00b0%u\u2032%s\u2033%c\n", d, m, s, h); break;
        default: std::fprintf(out, "%s%u %u %s\n", h == 'S' || h == 'W' ? "-" : "", d, m, s); break;
    }
}
constexpr unsigned kTavikForms = 6;

void WriteGeo(std::FILE* out, const Angle& a, unsigned form, char end) {
    if (form == 0) {
        std::fprintf(out, "%ud%02u'%s\"%c%c", a.degrees, a.minutes, a.seconds, a.hemisphere, end);
    } else {
        std::fprintf(out, "%u:%02u:%s%c%c", a.degrees, a.minutes, a.seconds, a.hemisphere, end);
    }
}
constexpr unsigned kGeoForms = 2;

std::FILE* Open(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        std::exit(1);
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("Usage: make_coordinates PAIRS SEED TAVIK_FILE GEOCONVERT_FILE\n", stderr);
        return 2;
    }
    unsigned long pairs = std::strtoul(argv[1], nullptr, 10);
    Generator generator(std::strtoul(argv[2], nullptr, 10));
    std::FILE* tavik = Open(argv[3]);
    std::FILE* geo = Open(argv[4]);
    for (unsigned long i = 0; i < pairs; ++i) {
        Angle latitude = generator.Next(90, "NS");
        Angle longitude = generator.Next(180, "EW");
        WriteTavik(tavik, latitude, generator.Below(kTavikForms));
        WriteTavik(tavik, longitude, generator.Below(kTavikForms));
        WriteGeo(geo, latitude, generator.Below(kGeoForms), ' ');
        WriteGeo(geo, longitude, generator.Below(kGeoForms), '\n');
    }
    bool failed = std::fclose(tavik) != 0;
    failed = std::fclose(geo) != 0 || failed;
    return failed ? 1 : 0;
}
