// The baseline of the start measurement: a Qt Widgets main window with a title and a label, shown
// and closed right after its first show, the way --quit-when-ready closes the program's window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Bloßes Fenster"));
    fenster.setCentralWidget(new QLabel(QStringLiteral("Vergleich"), &fenster));
    fenster.resize(800, 600);
    fenster.show();
    QTimer::singleShot(0, &fenster, [&fenster] { fenster.close(); });
    return QApplication::exec();
}
