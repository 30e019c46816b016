/*
 * Plain double-precision points, sizes and rectangles, where a rectangle's far edges and centre
 * are computed from its origin and size on each call.
 */
#pragma once

namespace graphics {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    Point center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    // Half-open, as CGRectContainsPoint: the far edges lie outside.
    bool contains(Point point) const {
        // With origin 10 and width 5, x runs from 10 up to but not including 15; a rect of zero or
        // negative width or height contains nothing.
        return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace graphics
