#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>

class QInputMethodEvent;
class QKeyEvent;

// A one-line edit that shows each typed character to OnKeyPress before taking
// it; a handler that sets the character to 0 discards it. Only typing is
// filtered: a paste from the context menu or setText() arrives unchanged.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // Where QLineEdit draws the line of text, in the edit's coordinates: in
    // the style's contents rectangle less the text margins, indented on both
    // sides and centred in its height. The fields are short enough never to
    // scroll, so the text begins at the line's left.
    QRect textLine() const;

signals:
    void OnKeyPress(QChar& Key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Characters composed by an input method are typed characters too.
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QString keptCharacters(const QString& typed);
};
