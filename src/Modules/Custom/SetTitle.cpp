#include "Modules/Custom/Custom.h"
#include "Toolkit/Windows.h"

void SetTitle(int window, const QString &title)
{
    SetWindowTitle(window, title);
}
