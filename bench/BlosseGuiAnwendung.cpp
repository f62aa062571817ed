// The baseline of the memory measurement: a QGuiApplication on the offscreen platform, as the batch
// mode starts one, that runs its event loop once and ends.
#include <QGuiApplication>
#include <QTimer>

#include <vector>

int main(int, char** argv)
{
    int qtArgc = 3;
    std::vector<char*> qtArgv{argv[0], const_cast<char*>("-platform"), const_cast<char*>("offscreen"), nullptr};
    QGuiApplication app(qtArgc, qtArgv.data());
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QGuiApplication::exec();
}
