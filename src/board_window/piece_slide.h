// board_window/piece_slide.h: a moved piece glides from its spot to the blank's along the
// join between them, drawn over the board while the position has already changed: the
// spot it goes to keeps its picture, unpainted until the piece arrives.
#pragma once

#include <QObject>
#include <QPointF>
#include <QVariantAnimation>

#include <array>
#include <cstdint>

class BoardOverlay;
class QPixmap;
class SpotImage;

class PieceSlide final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSlideMs = 120;

    // Watches every key and press in the program: one that comes during a slide finishes
    // it first, so that the input counts against a board drawn as it stands.
    PieceSlide(const std::array<SpotImage *, 16> &spots, BoardOverlay *overlay, QObject *parent);

    // Off: pieces jump, as they do at a pace of 0.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Glides picture from spot from to spot to; a slide still under way finishes first.
    void start(std::int16_t from, std::int16_t to, const QPixmap *picture);
    // Puts a slide under way on its spot at once.
    void finish();
    bool running() const { return m_spot != nullptr; }
    // Returns once the slide under way has ended, letting the slide's frames be drawn but
    // keeping the player's input waiting meanwhile.
    void waitUntilDone();

signals:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void frame(const QVariant &value);

    std::array<SpotImage *, 16> m_spots;
    BoardOverlay *m_overlay;
    QVariantAnimation m_animation;
    bool m_enabled = true;
    SpotImage *m_spot = nullptr;  // the spot the piece goes to, while it goes
    const QPixmap *m_picture = nullptr;
    QPointF m_from, m_to;
};
