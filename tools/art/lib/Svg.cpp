/*
 * Builds an SVG document as text. Shape calls append elements to _body in call order, so later
 * shapes paint over earlier ones, while gradients collect in _defs; Str joins both under one
 * header. Numeric coordinates pass through Num and a shape's paint through Attrs. Groups must
 * balance: _depth counts the open ones, and EndGroup and Str throw when the count does not fit.
 */
#include "tools/art/lib/Svg.h"
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Tools::Art {

std::string Num(double v) {
    double r = std::round(v * 100.0) / 100.0;
    if (r == 0) r = 0; // folds -0
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    // The decimal point stops this loop, so 100.00 shrinks to "100." and keeps its whole-number
    // zeros; 2.50 becomes 2.5.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Translate(double x, double y) {
    return "translate(" + Num(x) + " " + Num(y) + ")";
}

// Degrees turn clockwise on screen because SVG's y axis points down: -45 tips an upright shape
// towards the upper left.
std::string Rotate(double deg, double cx, double cy) {
    return "rotate(" + Num(deg) + " " + Num(cx) + " " + Num(cy) + ")";
}

// The factor is rounded to two decimals as well, so 0.125 is written as 0.13.
std::string Scale(double k) {
    return "scale(" + Num(k) + ")";
}

Svg::Svg(int width, int height) : _width(width), _height(height) {}

std::string Svg::Attrs(const Paint& p) const {
    // An empty fill must be written out as none, because SVG paints a shape without a fill
    // attribute black.
    std::string a = " fill=\"" + (p.fill.empty() ? std::string("none") : p.fill) + "\"";
    if (!p.stroke.empty() && p.strokeWidth > 0) {
        a += " stroke=\"" + p.stroke + "\" stroke-width=\"" + Num(p.strokeWidth) + "\"";
        if (p.roundJoin) a += " stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    }
    // Covers fill and stroke together; at 1 it is left out, as that is SVG's default.
    if (p.opacity < 1) a += " opacity=\"" + Num(p.opacity) + "\"";
    return a;
}

Svg& Svg::Rect(double x, double y, double w, double h, const Paint& p, double rx) {
    _body +=
        "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\"";
    if (rx > 0) _body += " rx=\"" + Num(rx) + "\"";
    _body += Attrs(p) + "/>\n";
    return *this;
}

Svg& Svg::Circle(double cx, double cy, double r, const Paint& p) {
    _body += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\"" + Attrs(p) + "/>\n";
    return *this;
}

Svg& Svg::Ellipse(double cx, double cy, double rx, double ry, const Paint& p) {
    _body += "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) +
             "\"" + Attrs(p) + "/>\n";
    return *this;
}

static std::string Points(const std::vector<Pt>& pts) {
    std::string s;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i) s += ' ';
        s += Num(pts[i].x) + "," + Num(pts[i].y);
    }
    return s;
}

Svg& Svg::Polygon(const std::vector<Pt>& pts, const Paint& p) {
    _body += "<polygon points=\"" + Points(pts) + "\"" + Attrs(p) + "/>\n";
    return *this;
}

Svg& Svg::Polyline(const std::vector<Pt>& pts, const Paint& p) {
    _body += "<polyline points=\"" + Points(pts) + "\"" + Attrs(p) + "/>\n";
    return *this;
}

Svg& Svg::Line(double x1, double y1, double x2, double y2, const Paint& p) {
    _body += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
             "\"" + Attrs(p) + "/>\n";
    return *this;
}

Svg& Svg::Path(const std::string& d, const Paint& p) {
    _body += "<path d=\"" + d + "\"" + Attrs(p) + "/>\n";
    return *this;
}

// The opacity applies to the group as one flattened picture, so overlapping children do not show
// through each other.
Svg& Svg::BeginGroup(const std::string& transform, double opacity) {
    _body += "<g";
    if (!transform.empty()) _body += " transform=\"" + transform + "\"";
    if (opacity < 1) _body += " opacity=\"" + Num(opacity) + "\"";
    _body += ">\n";
    ++_depth;
    return *this;
}

Svg& Svg::EndGroup() {
    // Checked before the decrement, so _depth cannot drop below zero.
    if (_depth == 0) throw std::logic_error("Svg::EndGroup without BeginGroup");
    --_depth;
    _body += "</g>\n";
    return *this;
}

static std::string StopsText(const std::vector<Svg::Stop>& stops) {
    std::string s;
    for (const auto& st : stops) {
        s += "<stop offset=\"" + Num(st.offset) + "\" stop-color=\"" + st.color + "\"";
        if (st.opacity < 1) s += " stop-opacity=\"" + Num(st.opacity) + "\"";
        s += "/>";
    }
    return s;
}

// Coordinates are in user space, not fractions of the painted shape's box. A shape uses the
// gradient through a fill of url(#id), so each id must be unique within the document.
Svg& Svg::LinearGradient(const std::string& id, Pt from, Pt to, const std::vector<Stop>& stops) {
    _defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + Num(from.x) +
             "\" y1=\"" + Num(from.y) + "\" x2=\"" + Num(to.x) + "\" y2=\"" + Num(to.y) + "\">" +
             StopsText(stops) + "</linearGradient>\n";
    return *this;
}

Svg& Svg::RadialGradient(const std::string& id, Pt centre, double r, const std::vector<Stop>& stops) {
    _defs += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + Num(centre.x) +
             "\" cy=\"" + Num(centre.y) + "\" r=\"" + Num(r) + "\">" + StopsText(stops) +
             "</radialGradient>\n";
    return *this;
}

std::string Svg::Str() const {
    if (_depth != 0) throw std::logic_error("Svg::Str with an open group");
    std::string w = std::to_string(_width), h = std::to_string(_height);
    // The viewBox matches the pixel size, so one drawing unit is one pixel at natural size.
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "px\" height=\"" + h +
                    "px\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    if (!_defs.empty()) s += "<defs>\n" + _defs + "</defs>\n";
    s += _body;
    s += "</svg>\n";
    return s;
}

} // namespace Tools::Art
