#pragma once
// Highlighting of the XML pages: keywords, quoted texts, comments in italics, numbers in bold.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class XMLMemoStyler : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit XMLMemoStyler(QTextDocument* aDokument);

    static bool IstTrenner(QChar aZeichen);

protected:
    void highlightBlock(const QString& aText) override;

private:
    QTextCharFormat mSchluessel;
    QTextCharFormat mZitat;
    QTextCharFormat mKommentar;
    QTextCharFormat mZahl;
};
