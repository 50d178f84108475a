#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

// Prints how many font families Qt finds, for the start-up benchmark to say
// which font set a row was measured with.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::printf("%lld\n", static_cast<long long>(QFontDatabase::families().size()));
    return 0;
}
