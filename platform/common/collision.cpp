// The one raylib collision test the game uses: pure computation, shared by our SDL2 back end
// and the test double.
#include "raylib.h"

// Left and top edges count as inside, right and bottom edges as outside.
bool CheckCollisionPointRec(Vector2 point, Rectangle rec) {
    return point.x >= rec.x && point.x < rec.x + rec.width && point.y >= rec.y &&
           point.y < rec.y + rec.height;
}
