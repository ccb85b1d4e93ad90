#pragma once
// A small writer of flat vector images for the art generator. It emits only what the run-time
// rasteriser reads well (rects, circles, ellipses, paths and polygons with fill, stroke and
// opacity, groups with transforms, linear and radial gradients) and formats every number the same
// way, so one run of the generator gives the same bytes as the next.
#include <string>
#include <vector>

namespace Tools::Art {

struct Pt {
    double x = 0;
    double y = 0;
};

// Fill and outline of one shape. An empty colour means none.
struct Paint {
    std::string fill;
    std::string stroke;
    double strokeWidth = 0;
    double opacity = 1;
    bool roundJoin = true;

    static Paint Fill(const std::string& c, double opacity = 1) { return {c, "", 0, opacity, true}; }
    static Paint Line(const std::string& c, double w, double opacity = 1) {
        return {"", c, w, opacity, true};
    }
    static Paint Both(const std::string& f, const std::string& s, double w, double opacity = 1) {
        return {f, s, w, opacity, true};
    }
};

// Numbers as the files carry them: at most two decimals, no trailing zeros, no "-0".
std::string Num(double v);

class Svg {
public:
    Svg(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }

    Svg& Rect(double x, double y, double w, double h, const Paint& p, double rx = 0);
    Svg& Circle(double cx, double cy, double r, const Paint& p);
    Svg& Ellipse(double cx, double cy, double rx, double ry, const Paint& p);
    Svg& Polygon(const std::vector<Pt>& pts, const Paint& p);
    Svg& Polyline(const std::vector<Pt>& pts, const Paint& p);
    Svg& Line(double x1, double y1, double x2, double y2, const Paint& p);
    Svg& Path(const std::string& d, const Paint& p);

    // Groups nest; every Begin needs its End before Str.
    Svg& BeginGroup(const std::string& transform, double opacity = 1);
    Svg& EndGroup();

    // A gradient to name as a fill with "url(#id)". Stops are (offset 0..1, colour, opacity).
    struct Stop {
        double offset;
        std::string color;
        double opacity = 1;
    };
    Svg& LinearGradient(const std::string& id, Pt from, Pt to, const std::vector<Stop>& stops);
    Svg& RadialGradient(const std::string& id, Pt centre, double r, const std::vector<Stop>& stops);

    std::string Str() const;

private:
    std::string Attrs(const Paint& p) const;

    int _width;
    int _height;
    int _depth = 0;
    std::string _defs;
    std::string _body;
};

// Rotations, translations and scales written the way the transform attribute reads them.
std::string Translate(double x, double y);
std::string Rotate(double deg, double cx, double cy);
std::string Scale(double k);

} // namespace Tools::Art
