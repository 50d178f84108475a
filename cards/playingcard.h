#pragma once

#include "clickrecognizer.h"

#include <QWidget>

#include <cstdint>

// A card on a window: one face, tool picture or back of the picture store,
// drawn with transparent corners so the parent's background shows there.
class TPlayingCard : public QWidget {
    Q_OBJECT
public:
    enum TShowOption : std::uint8_t { soFace = 0, soTool = 1, soBack = 2 };
    Q_ENUM(TShowOption)

    // Stored layouts set these in declaration order.
    Q_PROPERTY(int FaceIndex READ FaceIndex WRITE setFaceIndex)
    Q_PROPERTY(int ToolIndex READ ToolIndex WRITE setToolIndex)
    Q_PROPERTY(int BackIndex READ BackIndex WRITE setBackIndex)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int Suit READ Suit WRITE setSuit)
    Q_PROPERTY(TShowOption Show READ Show WRITE setShow)
    Q_PROPERTY(bool Selected READ Selected WRITE setSelected)

    explicit TPlayingCard(QWidget* parent = nullptr);

    int FaceIndex() const { return m_faceIndex; }
    int ToolIndex() const { return m_toolIndex; }
    int BackIndex() const { return m_backIndex; }
    int Value() const { return m_value; }
    int Suit() const { return m_suit; }
    TShowOption Show() const { return m_show; }
    bool Selected() const { return m_selected; }

    // Each setter ignores its current value, throws EPlayingCard for one out of
    // range before storing anything, and repaints only what is shown.
    void setFaceIndex(int n);
    void setToolIndex(int n);
    void setBackIndex(int n);
    void setValue(int v);
    void setSuit(int s);
    void setShow(TShowOption show);
    void setSelected(bool selected);

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Keyboard users click with Space or Enter and use the menu key for the
    // right button; the control takes focus only if its window allows it.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setIndex(int& index, int n, int count, const char* outOfRange, TShowOption shownAs,
                  void (TPlayingCard::*follow)() = nullptr);
    void followFaceIndex();
    void pictureChanged(TShowOption picture);
    void UpdateFaceIndex();
    void updateAccessibleName();

    int m_faceIndex = 1;
    int m_toolIndex = 0;
    int m_backIndex = 0;
    int m_value = 1;
    int m_suit = 0;
    TShowOption m_show = soFace;
    bool m_selected = false;
    // One press of the menu key is taken once as the right button, though
    // X11 also sends a context menu request for it, and under a screen reader
    // (which sees each key first) that request comes before the key: whichever
    // of the two comes first is taken, the other then passed over.
    bool m_menuKeyUnpaired = false;
    bool m_contextMenuUnpaired = false;
    TClickRecognizer m_clicks;
};

using TShowOption = TPlayingCard::TShowOption;
