/*
 * Supplies line-drawn toolbar icons and the application style that uses two of them. CGlyphEngine
 * paints one ToolbarGlyph each time Qt asks, so the colours follow the palette at paint time and
 * every size is drawn fresh. ToolbarIcon wraps a new engine in a QIcon. CToolbarStyle proxies the
 * style Qt picked: it swaps in the ExtendRight and ExtendDown glyphs for the two tool bar
 * extension icons and, under Fusion only, replaces the tool bar background. MakeApplicationStyle
 * builds that proxy around a new instance of the current style.
 */
#include "gui/app/toolbar_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// Draws one figure in a box of 20 x 20 units, scaled to the rectangle asked for.
class CGlyphEngine : public QIconEngine {
public:
    explicit CGlyphEngine(ToolbarGlyph glyph) : glyph_(glyph) {}

    // The glyph is the engine's only state, so a clone needs nothing else.
    QIconEngine* clone() const override { return new CGlyphEngine(glyph_); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        // Disabled icons take the disabled text colour; every other mode uses the active one, so
        // Normal and Selected look alike.
        QColor ink = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
        QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
        // A disabled icon is drawn in one colour only, so no accent fill makes it look live.
        if (mode == QIcon::Disabled)
            accent = ink;

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Centres the largest square that fits and scales the 20-unit box onto it. For example, a
        // 32 x 24 rectangle gives a side of 24, an x offset of 4 and a scale of 1.2.
        const qreal side = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 20.0, side / 20.0);
        // The pen width is in box units, so it scales with the icon: 1.4 units comes to about 1.7
        // pixels at a side of 24.
        QPen pen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        // Outlines stay unfilled unless a case sets the accent brush.
        painter->setBrush(Qt::NoBrush);
        switch (glyph_) {
        case ToolbarGlyph::New: {
            QPainterPath page;
            page.moveTo(4.5, 2);
            page.lineTo(12, 2);
            page.lineTo(16, 6);
            page.lineTo(16, 18);
            page.lineTo(4.5, 18);
            page.closeSubpath();
            painter->drawPath(page);
            // The folded corner: the cut from (12,2) to (16,6) drawn as a fold.
            painter->drawPolyline(QPolygonF{{12, 2}, {12, 6}, {16, 6}});
            break;
        }
        case ToolbarGlyph::Open: {
            QPainterPath folder;
            folder.moveTo(2, 16);
            folder.lineTo(2, 4);
            folder.lineTo(7, 4);
            folder.lineTo(9, 6);
            folder.lineTo(16, 6);
            folder.lineTo(16, 8.5);
            // The back of the folder is an open path, drawn with no brush.
            painter->drawPath(folder);
            QPainterPath front;
            front.moveTo(2, 16);
            front.lineTo(5, 8.5);
            front.lineTo(18.5, 8.5);
            front.lineTo(15.5, 16);
            front.closeSubpath();
            // The front flap is filled with the accent and outlined with the ink pen still in
            // place.
            painter->setBrush(accent);
            painter->drawPath(front);
            break;
        }
        case ToolbarGlyph::Save: {
            QPainterPath disk;
            disk.moveTo(3, 3);
            disk.lineTo(14.5, 3);
            disk.lineTo(17, 5.5);
            disk.lineTo(17, 17);
            disk.lineTo(3, 17);
            disk.closeSubpath();
            painter->drawPath(disk);
            // The shutter at the top is outlined only; the label below it is filled with the
            // accent.
            painter->drawRect(QRectF(6, 3, 7, 4.5));
            painter->setBrush(accent);
            painter->drawRect(QRectF(6, 11, 8, 6));
            break;
        }
        case ToolbarGlyph::Read:
        case ToolbarGlyph::Write: {
            // An arrow into (read) or out of (write) a tray: the radio.
            painter->drawPolyline(QPolygonF{{3, 12}, {3, 17}, {17, 17}, {17, 12}});
            // The arrow is thicker and in the accent colour; the tray was already drawn with the
            // thinner ink pen.
            pen.setColor(accent);
            pen.setWidthF(2.0);
            painter->setPen(pen);
            const bool read = glyph_ == ToolbarGlyph::Read;
            painter->drawLine(QPointF(10, 2.5), QPointF(10, 13));
            // Read's head points down into the tray at y 13.5; write's points up and out at y 2.
            if (read)
                painter->drawPolyline(QPolygonF{{6, 9.5}, {10, 13.5}, {14, 9.5}});
            else
                painter->drawPolyline(QPolygonF{{6, 6}, {10, 2}, {14, 6}});
            break;
        }
        case ToolbarGlyph::ExtendRight:
        case ToolbarGlyph::ExtendDown: {
            // Two chevrons pointing where the rest lies.
            if (glyph_ == ToolbarGlyph::ExtendDown) {
                // Shifting to x 20 and then turning 90 degrees maps the box onto itself with the
                // chevrons pointing down: the tip (15,10) lands at (10,15).
                painter->translate(20, 0);
                painter->rotate(90);
            }
            painter->drawPolyline(QPolygonF{{5, 5}, {10, 10}, {5, 15}});
            painter->drawPolyline(QPolygonF{{10, 5}, {15, 10}, {10, 15}});
            break;
        }
        case ToolbarGlyph::About: {
            painter->drawEllipse(QPointF(10, 10), 8, 8);
            pen.setWidthF(2.0);
            painter->setPen(pen);
            painter->drawLine(QPointF(10, 8.5), QPointF(10, 14.5));
            // The round cap of the 2-unit pen makes this point show as a round dot.
            painter->drawPoint(QPointF(10, 5.5));
            break;
        }
        }
        // Undoes the transform, pen and brush set above, so the caller's painter is left as it
        // was.
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // The pixmap starts transparent, so only the figure covers it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

private:
    ToolbarGlyph glyph_;
};

class CToolbarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        // Only the two extension-button icons are replaced; every other standard icon comes from
        // the wrapped style.
        if (icon == SP_ToolBarHorizontalExtensionButton)
            return ToolbarIcon(ToolbarGlyph::ExtendRight);
        if (icon == SP_ToolBarVerticalExtensionButton)
            return ToolbarIcon(ToolbarGlyph::ExtendDown);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // Fusion paints the tool bar's background as a gradient, which Qt fills span by span on
    // worker threads (a thread hand-over per span, about half a millisecond of the first
    // paint); its top and bottom shades differ by a few levels. One flat fill in the window's
    // colour, with Fusion's bottom line, looks the same.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ToolBar && fusion_) {
            painter->fillRect(option->rect, option->palette.window());
            painter->setPen(option->palette.window().color().darker(110));
            // The bottom line is the window colour darkened by darker(110), a brightness of 1/1.1.
            painter->drawLine(option->rect.bottomLeft(), option->rect.bottomRight());
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    // Decided once, when the proxy is built, from the name of the style it wraps.
    const bool fusion_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
};

}  // namespace

QIcon ToolbarIcon(ToolbarGlyph glyph)
{
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new CGlyphEngine(glyph));
}

QStyle* MakeApplicationStyle()
{
    // A style of the same name as the application's: that one is deleted when this replaces it.
    return new CToolbarStyle(QApplication::style()->name());
}
