#include "game/starfield.h"

#include "platform/random.h"
#include "platform/screen.h"

void drawStarField(platform::Screen &screen)
{
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor grey(0x80, 0x80, 0x80);
    platform::randomize();
    for (int i = 0; i < 130; ++i) {
        // The client size is read anew for every coordinate.
        int x = platform::random(screen.width());
        int y = platform::random(screen.height());
        screen.canvas().setPixel(x, y, white);
        x = platform::random(screen.width());
        y = platform::random(screen.height());
        screen.canvas().setPixel(x, y, grey);
    }
}
