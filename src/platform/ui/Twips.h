#pragma once
// Window positions and sizes are given in twips, as the system laid its windows out: 15 twips a
// pixel on the screens it was designed for.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace vexa::ui {

inline constexpr int twipsPerPixel = 15;

inline int twipsToPixels(int twips)
{
    return int(std::lround(twips / double(twipsPerPixel)));
}
inline int pixelsToTwips(int pixels)
{
    return pixels * twipsPerPixel;
}
inline QPoint twipsToPixels(int left, int top)
{
    return { twipsToPixels(left), twipsToPixels(top) };
}
inline QSize twipsSize(int width, int height)
{
    return { twipsToPixels(width), twipsToPixels(height) };
}
inline QRect twipsRect(int left, int top, int width, int height)
{
    return { twipsToPixels(left, top), twipsSize(width, height) };
}

} // namespace vexa::ui
