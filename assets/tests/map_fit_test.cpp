// The maps must line up with the window's hot zones and with the marker and
// label positions of the built-in table. The generator writes, beside each
// map, a label image: one exact palette index per département (its position
// in the built-in table) or per region (the position of its first row), 0 for
// the sea. These tests read those images with the program's own tables.

#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct DeptRow {
    const char* number;
    const char* name;
    const char* prefecture;
    const char* region;
    int numX, numY, regX, regY;
};
constexpr DeptRow kDepts[] = {
#include "catalogue/departements.inc"
};

struct ZoneRow {
    int control;
    const char* useName;
    const char* value;
    int x, y, w, h;
};
constexpr ZoneRow kZones[] = {
#include "window/zone_table.inc"
};

constexpr int kFirstRegionZone = 127;

std::string trimmed(const char* s) {
    std::string t(s);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A département's label is its 1-based position in the table.
int orderOf(const std::string& number) {
    for (int i = 0; i < static_cast<int>(std::size(kDepts)); ++i)
        if (number == kDepts[i].number) return i + 1;
    return 0;
}

// A region's label is the position of its first row.
int regionLabel(const std::string& region) {
    for (int i = 0; i < static_cast<int>(std::size(kDepts)); ++i)
        if (trimmed(kDepts[i].region) == region) return i + 1;
    return 0;
}

bool onMap(const DeptRow& d) { return d.regX != 0 || d.regY != 0; }

// A map picture spans its whole frame (window units) whatever its pixel size.
struct LabelMap {
    const char* file;
    const char* picture;
    double x, y, w, h;

    QImage load() const {
        QImage img(QStringLiteral(LAFRANCE_LABELS_DIR "/") + QLatin1String(file));
        return img;
    }
};
const LabelMap kDeptMap{"Carte-de-france2.labels.png", ":/assets/CARTE-DE-FRANCE2_JPG", 8, 8, 202, 169};
const LabelMap kRegionMap{"Regions2.labels.png", ":/assets/REGIONS2_JPG", 216, 8, 202, 169};

int labelAt(const QImage& img, const LabelMap& m, double u, double v) {
    const int px = static_cast<int>((u - m.x) * img.width() / m.w);
    const int py = static_cast<int>((v - m.y) * img.height() / m.h);
    if (!img.valid(px, py)) return -1;
    return img.pixelIndex(px, py);
}

// Label -> number of pixels whose centres fall inside the zone's rectangle.
std::map<int, int> shares(const QImage& img, const LabelMap& m, const ZoneRow& z) {
    std::map<int, int> count;
    for (int py = 0; py < img.height(); ++py) {
        const double v = m.y + (py + 0.5) * m.h / img.height();
        if (v < z.y || v >= z.y + z.h) continue;
        for (int px = 0; px < img.width(); ++px) {
            const double u = m.x + (px + 0.5) * m.w / img.width();
            if (u >= z.x && u < z.x + z.w) ++count[img.pixelIndex(px, py)];
        }
    }
    return count;
}

// The label that covers most of the rectangle, the sea (0) included; -1 on a tie.
int largest(const std::map<int, int>& count) {
    int best = -1, most = 0;
    bool tie = false;
    for (auto [label, n] : count) {
        if (n > most) {
            best = label, most = n, tie = false;
        } else if (n == most) {
            tie = true;
        }
    }
    return tie ? -1 : best;
}

class MapFit : public ::testing::Test {
protected:
    void SetUp() override {
        depts = kDeptMap.load();
        regions = kRegionMap.load();
        ASSERT_FALSE(depts.isNull()) << kDeptMap.file;
        ASSERT_FALSE(regions.isNull()) << kRegionMap.file;
        // Exact indexes only: a converted or smoothed image would not do.
        ASSERT_EQ(depts.format(), QImage::Format_Indexed8);
        ASSERT_EQ(regions.format(), QImage::Format_Indexed8);
    }
    QImage depts, regions;
};

TEST_F(MapFit, LabelImagesHaveThePicturesSizes) {
    EXPECT_EQ(depts.size(), QImageReader(kDeptMap.picture).size());
    EXPECT_EQ(regions.size(), QImageReader(kRegionMap.picture).size());
}

TEST_F(MapFit, LabelImagesHoldOnlyKnownLabels) {
    std::set<int> deptLabels{0}, regionLabels{0};
    for (const DeptRow& d : kDepts) {
        if (!onMap(d)) continue;
        deptLabels.insert(orderOf(d.number));
        regionLabels.insert(regionLabel(trimmed(d.region)));
    }
    for (auto [img, known] : {std::pair{&depts, &deptLabels}, std::pair{&regions, &regionLabels}}) {
        std::set<int> seen;
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x) seen.insert(img->pixelIndex(x, y));
        EXPECT_EQ(seen, *known);
    }
}

TEST_F(MapFit, DepartementZonesLieMostlyOverTheirOwnDepartement) {
    int checked = 0;
    for (const ZoneRow& z : kZones) {
        if (z.control >= kFirstRegionZone) continue;
        const int own = orderOf(z.value);
        ASSERT_NE(own, 0) << z.useName;
        EXPECT_EQ(largest(shares(depts, kDeptMap, z)), own) << z.useName << " \"" << z.value << '"';
        ++checked;
    }
    EXPECT_EQ(checked, 93);
}

TEST_F(MapFit, RegionZonesLieMostlyOverTheirOwnRegion) {
    int checked = 0;
    for (const ZoneRow& z : kZones) {
        if (z.control < kFirstRegionZone) continue;
        const int own = regionLabel(trimmed(z.value));
        ASSERT_NE(own, 0) << z.useName;
        EXPECT_EQ(largest(shares(regions, kRegionMap, z)), own) << z.useName;
        ++checked;
    }
    EXPECT_EQ(checked, 22);
}

// The number marker is bold 8-point text of about 8 x 8 units placed by its
// top-left corner; its middle must stand on its own département.
TEST_F(MapFit, NumberMarkersStandOnTheirOwnDepartement) {
    int checked = 0;
    for (int i = 0; i < static_cast<int>(std::size(kDepts)); ++i) {
        const DeptRow& d = kDepts[i];
        if (d.numX == 0 && d.numY == 0) continue;
        EXPECT_EQ(labelAt(depts, kDeptMap, d.numX + 4, d.numY + 4), i + 1) << d.number;
        ++checked;
    }
    EXPECT_EQ(checked, 93);
}

// The region label's first line is the text up to the first hyphen, at about
// one average character (4 units) per letter; its middle stands on the region.
TEST_F(MapFit, RegionLabelsStartOverTheirRegion) {
    std::set<std::string> done;
    for (const DeptRow& d : kDepts) {
        const std::string region = trimmed(d.region);
        if (!onMap(d) || !done.insert(region).second) continue;
        const double firstLine = region.substr(0, region.find('-')).size();
        EXPECT_EQ(labelAt(regions, kRegionMap, d.regX + 2 * firstLine, d.regY + 4), regionLabel(region)) << region;
    }
    EXPECT_EQ(done.size(), 22u);
}

// Nothing is cut off by the frame: the picture's edges are all sea, and every
// département (92, 93 and 94 included) and every region shows.
void expectAllInside(const QImage& img, const std::set<int>& expected, int minPixels) {
    for (int x = 0; x < img.width(); ++x) {
        EXPECT_EQ(img.pixelIndex(x, 0), 0) << "top edge at " << x;
        EXPECT_EQ(img.pixelIndex(x, img.height() - 1), 0) << "bottom edge at " << x;
    }
    for (int y = 0; y < img.height(); ++y) {
        EXPECT_EQ(img.pixelIndex(0, y), 0) << "left edge at " << y;
        EXPECT_EQ(img.pixelIndex(img.width() - 1, y), 0) << "right edge at " << y;
    }
    std::map<int, int> count;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++count[img.pixelIndex(x, y)];
    for (int label : expected) EXPECT_GE(count[label], minPixels) << "label " << label;
}

TEST_F(MapFit, EveryDepartementLiesInsideItsFrame) {
    std::set<int> all;
    for (const DeptRow& d : kDepts)
        if (onMap(d)) all.insert(orderOf(d.number));
    ASSERT_EQ(all.size(), 96u);
    expectAllInside(depts, all, 12);
}

TEST_F(MapFit, EveryRegionLiesInsideItsFrame) {
    std::set<int> all;
    for (const DeptRow& d : kDepts)
        if (onMap(d)) all.insert(regionLabel(trimmed(d.region)));
    ASSERT_EQ(all.size(), 22u);
    expectAllInside(regions, all, 200);
}

}  // namespace
