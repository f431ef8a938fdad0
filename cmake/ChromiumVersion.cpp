// Prints the Chromium version of the Qt WebEngine the program is built against (run once at
// configure time, so that the program names it without loading the engine).
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <cstdio>

int main()
{
    std::printf("%s", qWebEngineChromiumVersion());
    return 0;
}
