#pragma once
// Status tokens of the program log (":)", ":@" and eight more) shown as small faces. The text keeps
// the tokens: copying or printing gives them back unchanged; only the drawing differs.

#include <QList>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>

class QPainter;

struct Tokenstelle {
    int Position = 0;
    QString Token;
    bool operator==(const Tokenstelle&) const = default;
};

class EmoticonMemoStyler : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit EmoticonMemoStyler(QTextDocument* aDokument);

    static const QStringList& Tokens();
    static QList<Tokenstelle> FindeTokens(const QString& aZeile);
    // One face for aToken into aRechteck.
    static void ZeichneGesicht(QPainter& aPainter, const QRectF& aRechteck, const QString& aToken);

protected:
    // The token's own characters are made invisible; the memo draws the face over them.
    void highlightBlock(const QString& aText) override;
};

// Memo that draws the faces of its EmoticonMemoStyler over the tokens.
class EmoticonMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EmoticonMemo(QWidget* aParent = nullptr);

    EmoticonMemoStyler* styler() const { return mStyler; }

    struct Gesicht {
        QRect Flaeche; // in viewport coordinates
        QString Token;
    };
    // The faces of the visible part of the text.
    QList<Gesicht> SichtbareGesichter() const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    EmoticonMemoStyler* mStyler;
};
