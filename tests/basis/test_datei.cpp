/*
 * Checks the file helpers SpeichereDatei, LiesEingabedatei and HaengeZeileAn against each kind of
 * path: a new name, a regular file, links, dead links, folders, FIFOs, a device and oversized
 * files. Each slot builds its case in a fresh temporary folder and calls the helper. It then
 * checks the returned flag, the German reason and what is left on disk. Two slots lower
 * RLIMIT_FSIZE to 64 bytes with SIGXFSZ ignored, so writes fail as on a full disk. They restore
 * both the limit and the signal before any check.
 */
#include "basis/Datei.h"
#include "basis/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// The one way whole files are written: only a regular file is ever replaced, and a disk that takes no
// more bytes fails loudly and keeps the old content.
class TestDatei : public QObject {
    Q_OBJECT

    static QByteArray Lies(const QString& aPfad)
    {
        // Lies returns "<fehlt>" for a path it cannot open, so a missing file never equals any
        // expected content.
        QFile f(aPfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

private slots:
    void ziel_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("erlaubt");
        // A link to a regular file is accepted, and reading ziel afterwards yields the new bytes.
        // A dead link, a folder and a FIFO are refused.
        QTest::newRow("neuer Name") << "neu" << true;
        QTest::newRow("gewöhnliche Datei") << "datei" << true;
        QTest::newRow("Link auf eine Datei") << "link" << true;
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("Ordner") << "ordner" << false;
        QTest::newRow("toter Link") << "toterlink" << false;
    }
    void ziel()
    {
        QFETCH(QString, art);
        QFETCH(bool, erlaubt);
        QTemporaryDir dir;
        const QString ziel = dir.filePath(QStringLiteral("ziel"));
        const QString datei = dir.filePath(QStringLiteral("datei"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alt");
        f.close();
        // art alone decides what is placed at ziel; "neu" creates nothing there.
        if (art == QStringLiteral("datei"))
            QVERIFY(QFile::copy(datei, ziel));
        else if (art == QStringLiteral("link"))
            QVERIFY(QFile::link(datei, ziel));
        else if (art == QStringLiteral("fifo"))
            QVERIFY(mkfifo(QFile::encodeName(ziel).constData(), 0600) == 0);
        else if (art == QStringLiteral("ordner"))
            QVERIFY(QDir().mkpath(ziel));
        else if (art == QStringLiteral("toterlink"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("fehlt/irgendwo")), ziel));

        QString grund;
        QCOMPARE(SpeichereDatei(ziel, "neu", grund), erlaubt);
        if (erlaubt) {
            QCOMPARE(Lies(ziel), QByteArray("neu"));
            return;
        }
        // Every refused kind gets the same reason.
        QCOMPARE(grund, QStringLiteral("Das Ziel ist keine gewöhnliche Datei."));
        // Left as it was.
        const QFileInfo info(ziel);
        if (art == QStringLiteral("fifo")) {
            struct stat st { };
            // lstat examines the FIFO itself without opening it, since opening a FIFO for reading
            // can block.
            QVERIFY(lstat(QFile::encodeName(ziel).constData(), &st) == 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else if (art == QStringLiteral("ordner")) {
            QVERIFY(info.isDir());
        } else {
            QVERIFY(info.isSymLink());
            // The dead link still points nowhere; the folder it names was not created.
            QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
        }
        // Only datei and ziel are in the folder, so no extra file was left beside the target.
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)
                     .size(),
                 2);
    }

    // Inputs are read only from regular files of a sane size: a FIFO would never end, a device or a
    // runaway file would eat the memory.
    void eingabe_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund"); // empty: read
        QTest::newRow("Datei") << "datei" << QString();
        QTest::newRow("Link auf eine Datei") << "link" << QString();
        // A file of exactly EingabeGrenze bytes is read in full; the "zu groß" row is one byte
        // larger and is refused.
        QTest::newRow("genau an der Grenze") << "grenze" << QString();
        QTest::newRow("FIFO") << "fifo" << QStringLiteral("Das ist keine gewöhnliche Datei.");
        QTest::newRow("Ordner") << "ordner" << QStringLiteral("Das ist keine gewöhnliche Datei.");
        QTest::newRow("Link auf /dev/zero") << "null" << QStringLiteral("Das ist keine gewöhnliche Datei.");
        QTest::newRow("zu groß") << "gross" << QStringLiteral("Die Datei ist größer als 10 MB.");
        // Not Qt's "nicht gefunden": what is there, in German.
        QTest::newRow("toter Link") << "toterlink" << TexteDatei::ToterLink;
        QTest::newRow("fehlt") << "fehlt" << TexteDatei::Fehlt;
        // No figure file given: a German reason, not Qt's English one.
        QTest::newRow("kein Name") << "leer" << QStringLiteral("Es ist kein Dateiname angegeben.");
    }
    void eingabe()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        QTemporaryDir dir;
        // The "leer" case passes a null path, so no name is given at all.
        const QString pfad = art == QStringLiteral("leer") ? QString() : dir.filePath(QStringLiteral("eingabe"));
        const QString datei = dir.filePath(QStringLiteral("datei"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A short figure line ending in CRLF, compared byte for byte after reading.
        f.write("-1000.00,x,K81A\r\n");
        f.close();
        if (art == QStringLiteral("datei"))
            QVERIFY(QFile::copy(datei, pfad));
        else if (art == QStringLiteral("link"))
            QVERIFY(QFile::link(datei, pfad));
        else if (art == QStringLiteral("fifo"))
            QVERIFY(mkfifo(QFile::encodeName(pfad).constData(), 0600) == 0);
        else if (art == QStringLiteral("ordner"))
            QVERIFY(QDir().mkpath(pfad));
        else if (art == QStringLiteral("null"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pfad)); // only ever read through
        else if (art == QStringLiteral("toterlink"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("fehlt/irgendwo")), pfad));
        else if (art != QStringLiteral("leer") && art != QStringLiteral("fehlt")) {
            // Sparse: no real disk space is used.
            QFile gross(pfad);
            QVERIFY(gross.open(QIODevice::WriteOnly));
            QVERIFY(gross.resize(EingabeGrenze + (art == QStringLiteral("gross") ? 1 : 0)));
        }
        QByteArray daten;
        QString ist;
        // The flag must be true exactly when no reason is expected, and the reason must match the
        // expected text.
        QCOMPARE(LiesEingabedatei(pfad, daten, ist), grund.isEmpty());
        QCOMPARE(ist, grund);
        if (art == QStringLiteral("datei") || art == QStringLiteral("link"))
            QCOMPARE(daten, QByteArray("-1000.00,x,K81A\r\n"));
        else if (art == QStringLiteral("grenze"))
            QCOMPARE(daten.size(), EingabeGrenze);
        else
            QVERIFY(daten.isEmpty());
    }

    // A line is appended only to a regular file, never through a link; a new file gets the head line,
    // a last line without its end is closed first.
    void anhaengen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QByteArray>("vorher");  // content of a regular file before
        QTest::addColumn<QByteArray>("nachher"); // empty: refused
        // A new name and an empty file both get the head line before the first line.
        QTest::newRow("neu") << "neu" << QByteArray() << QByteArray("Kopf\r\nZeile\r\n");
        QTest::newRow("leer") << "datei" << QByteArray() << QByteArray("Kopf\r\nZeile\r\n");
        QTest::newRow("mit Zeilenende") << "datei" << QByteArray("Kopf\r\nalt\r\n")
                                        << QByteArray("Kopf\r\nalt\r\nZeile\r\n");
        // A last line without CRLF is closed before the new line is appended.
        QTest::newRow("ohne Zeilenende") << "datei" << QByteArray("Kopf\r\nhal")
                                         << QByteArray("Kopf\r\nhal\r\nZeile\r\n");
        // A link is refused even when it points to a regular file, unlike with SpeichereDatei
        // above.
        QTest::newRow("Link auf eine Datei") << "link" << QByteArray("fremd") << QByteArray();
        QTest::newRow("toter Link") << "toterlink" << QByteArray() << QByteArray();
        QTest::newRow("Ordner") << "ordner" << QByteArray() << QByteArray();
        QTest::newRow("FIFO") << "fifo" << QByteArray() << QByteArray();
    }
    void anhaengen()
    {
        QFETCH(QString, art);
        QFETCH(QByteArray, vorher);
        QFETCH(QByteArray, nachher);
        QTemporaryDir dir;
        const QString ziel = dir.filePath(QStringLiteral("index.txt"));
        const QString anderswo = dir.filePath(QStringLiteral("anderswo.txt"));
        QString grund;
        // anderswo is the source for the copy and the target of the link, and it must keep its
        // content when a link is refused.
        QVERIFY(SpeichereDatei(anderswo, vorher, grund));
        if (art == QStringLiteral("datei"))
            QVERIFY(QFile::copy(anderswo, ziel));
        else if (art == QStringLiteral("link"))
            QVERIFY(QFile::link(anderswo, ziel));
        else if (art == QStringLiteral("toterlink"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("fehlt/irgendwo")), ziel));
        else if (art == QStringLiteral("ordner"))
            QVERIFY(QDir().mkpath(ziel));
        else if (art == QStringLiteral("fifo"))
            QVERIFY(mkfifo(QFile::encodeName(ziel).constData(), 0600) == 0);

        QCOMPARE(HaengeZeileAn(ziel, "Zeile\r\n", "Kopf\r\n", grund), !nachher.isEmpty());
        if (!nachher.isEmpty()) {
            QCOMPARE(Lies(ziel), nachher);
            return;
        }
        // Both kinds of link get ZielIstLink; a folder and a FIFO get ZielKeineDatei.
        QCOMPARE(grund, art.endsWith(QStringLiteral("link")) ? TexteDatei::ZielIstLink : TexteDatei::ZielKeineDatei);
        QCOMPARE(Lies(anderswo), vorher);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
    }

    // A line the disk takes only in part is taken back: no half line is left.
    void anhaengenVollerDatentraeger()
    {
        QTemporaryDir dir;
        const QString ziel = dir.filePath(QStringLiteral("index.txt"));
        QString grund;
        QVERIFY(SpeichereDatei(ziel, "Kopf\r\nalt\r\n", grund));
        // The old limit is saved and restored after the call. SIGXFSZ is ignored, so going past
        // the limit makes the write fail instead of ending the process.
        rlimit alt{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &alt) == 0);
        const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = alt;
        // Only the soft limit is lowered. 64 bytes covers the 11 bytes already in the file but not
        // the 102-byte line on top of them, which would need 113.
        grenze.rlim_cur = 64;
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0)
            QSKIP("Die Dateigrößengrenze lässt sich hier nicht setzen");
        const bool ok = HaengeZeileAn(ziel, QByteArray(100, 'x') + "\r\n", "Kopf\r\n", grund);
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altesSignal);
        QVERIFY(!ok);
        QCOMPARE(grund, TexteDatei::NichtGeschrieben);
        // The file keeps exactly its old 11 bytes, with no part of the line left.
        QCOMPARE(Lies(ziel), QByteArray("Kopf\r\nalt\r\n"));
    }

    // As the program sees a full disk: no file of the process may grow past a few bytes.
    void vollerDatentraeger()
    {
        QTemporaryDir dir;
        const QString ziel = dir.filePath(QStringLiteral("ziel"));
        QString grund;
        QVERIFY(SpeichereDatei(ziel, "alter Inhalt", grund));
        rlimit alt{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &alt) == 0);
        const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = alt;
        grenze.rlim_cur = 64;
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0)
            QSKIP("Die Dateigrößengrenze lässt sich hier nicht setzen");
        // 100000 bytes are far past the 64-byte limit, so the write fails part way through.
        const bool ok = SpeichereDatei(ziel, QByteArray(100000, 'x'), grund);
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altesSignal);
        QVERIFY(!ok);
        QVERIFY(!grund.isEmpty());
        QCOMPARE(Lies(ziel), QByteArray("alter Inhalt"));
        // Only ziel remains, hidden files included, so no partly written file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ziel")});
    }
};

QTEST_GUILESS_MAIN(TestDatei)
#include "test_datei.moc"
