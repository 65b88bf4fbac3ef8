/*
 * Builds review sheets for the generator's images. For each asset group, WriteContactSheets
 * renders every manifest image at double size, adds that group's previews (world mazes, the
 * how-to-play and title screens, font samples), lays them out on shelves and writes one PNG. The
 * previews compose MakeImage pictures at fixed pixel positions to show how the pieces fit. Each
 * sheet is built in two passes: positions first, so the height is known before the canvas is made,
 * then drawing.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Glyphs.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/WholeFile.h"

namespace zelka::assets {

namespace {

// Sheet width in pixels; an item wraps to a new shelf once it would pass kSheetW - kPad.
constexpr int kSheetW = 1800;
constexpr int kPad = 12;
// Height reserved above each image for its path label, drawn in Block8 at scale 1.
constexpr int kLabelH = 12;

struct Group {
    AssetGroup id;
    const char* name;
};

// Checker behind the image so transparency and white ink both show.
void Checker(Canvas& c, int x, int y, int w, int h)
{
    // Squares are 8 pixels, picked by the parity of (i/8 + j/8); for example i=9, j=3 gives 1,
    // which is odd, so the lighter colour.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            c.Set(x + i, y + j, ((i / 8 + j / 8) % 2) ? Hex(0x3a3a48) : Hex(0x2c2c38));
}

// A small maze assembled from a world's tiles, with pick-ups and two characters.
Canvas MazePreview(int world)
{
    // '#' is wall and '.' is floor, 11 columns by 7 rows to match cols and rows below; wall()
    // treats anything outside the map as not a wall.
    static const char* kMap[] = {
        "###########",
        "#.....#...#",
        "#.###.#.#.#",
        "#...#...#.#",
        "###.#####.#",
        "#.........#",
        "###########",
    };
    const std::string dir = "worlds/world" + std::to_string(world) + "/";
    const Canvas walls = MakeImage(dir + "mazeset.imx");
    const Canvas floor = MakeImage(dir + "floorset.imx");
    const Canvas items = MakeImage("items.imx");
    const int rows = 7, cols = 11;
    Canvas c(cols * 32, rows * 32);
    auto wall = [&](int x, int y) { return x >= 0 && y >= 0 && x < cols && y < rows && kMap[y][x] == '#'; };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            if (!wall(x, y)) {
                // Row 5, columns 3 to 8, takes floor tile 12 as a trail; every other floor cell
                // takes tile 0.
                const int trail = (y == 5 && x > 2 && x < 9) ? 12 : 0;
                c.Draw(floor.Crop(trail * 32, 0, 32, 32), x * 32, y * 32);
                continue;
            }
            // Neighbour mask (up 1, down 2, left 4, right 8) picks the wall tile's column; a wall
            // with walls only left and right gives 4|8 = 12.
            int mask = (wall(x, y - 1) ? 1 : 0) | (wall(x, y + 1) ? 2 : 0) | (wall(x - 1, y) ? 4 : 0) | (wall(x + 1, y) ? 8 : 0);
            // Some horizontal runs get variants 16 to 19. For x=5, y=0: the mask is 12, 35 % 5 is
            // 0, so the tile is 16 + 5 % 4 = 17.
            if (mask == 12 && y < rows - 1 && (x * 7 + y) % 5 == 0) mask = 16 + (x + y) % 4;
            // Floor goes under the wall so that any transparent wall pixels show floor.
            c.Draw(floor.Crop(0, 0, 32, 32), x * 32, y * 32);
            c.Draw(walls.Crop(mask * 32, 0, 32, 32), x * 32, y * 32);
        }
    c.Draw(items.Crop(0, 0, 32, 32), 1 * 32, 1 * 32);
    c.Draw(items.Crop(32, 0, 32, 32), 2 * 32, 1 * 32);
    c.Draw(items.Crop(2 * 32, 32, 32, 32), 7 * 32, 3 * 32);
    c.Draw(floor.Crop(17 * 32, 0, 32, 32), 9 * 32, 5 * 32);
    const Canvas mira = MakeImage("mira/sprite.imx");
    const Canvas brak = MakeImage("brak/sprite.imx");
    // Frames 40 and 44 pixels tall are lifted by 13 and 15 pixels, so they overlap the row above.
    c.Draw(mira.Crop(0, 0, 32, 40), 5 * 32, 5 * 32 - 13);
    c.Draw(brak.Crop(2 * 32, 0, 32, 44), 9 * 32, 2 * 32 - 15);
    return c;
}

Canvas FontSample(bool display)
{
    Canvas c(760, 70);
    const FontFace f = display ? FontFace::Display : FontFace::Block8;
    // Display is drawn at scale 2 and Block8 at 1; the 760x70 canvas holds three lines at y 4, 26
    // and 48.
    const int s = display ? 2 : 1;
    DrawText(c, f, "The Haunted Graveyard - CAP'N BRAKKEN 1337", 4, 4, s, kWhite, display);
    DrawText(c, f, "- A new random maze will be generated -", 4, 26, s, Hex(0xffe070), display);
    DrawText(c, f, "IT'S-A-TRAP! THE BALL&CHAIN (x3) 100%", 4, 48, s, Hex(0x80d0ff), display);
    return c;
}

// One shrink-to-fit label as the how-to-play screen draws it: the secondary font scaled
// to the box height, coloured runs, left- or right-aligned in the box.
void HtpLabel(Canvas& c, int x, int y, int w, int h, const std::vector<std::pair<std::string, Rgba>>& runs,
              bool right = false)
{
    // Runs are first drawn at scale 2 on one line kLine tall, 3 pixels down, and that line is then
    // scaled into the box.
    constexpr int kLine = kSecFontMaxLineHeight, kYOffset = 3;
    int tw = 0;
    for (const auto& r : runs) tw += TextWidth(FontFace::Display, r.first, 2, true);
    Canvas line(std::max(1, tw), kLine);
    int at = 0;
    for (const auto& [text, col] : runs) at += DrawText(line, FontFace::Display, text, at, kYOffset, 2, col, true);
    // The smaller of the height and width ratios keeps the aspect and fits both sides; for w=90
    // and tw=300 the width gives 0.3. A short text can also be enlarged.
    const float scale = std::min(float(h) / kLine, float(w) / float(std::max(1, tw)));
    // The max(1, ...) calls keep an empty run list from giving a zero-sized canvas.
    const int sw = std::max(1, int(tw * scale)), sh = std::max(1, int(kLine * scale));
    const Canvas small = line.ScaledTo(sw, sh);
    c.Draw(small, right ? x + w - sw : x, y + (h - sh) / 2);
}

// The how-to-play page with the screen's labels laid over it, to judge the fit.
Canvas HowToPlayPreview()
{
    Canvas c = MakeImage("htp.imx");
    const Rgba blue = Hex(0x407bdc), grey = Hex(0xc8c8c8), green = Hex(0x4cb53e), red = Hex(0xff5151);
    HtpLabel(c, 20, 8, 240, 36, {{"HOW TO PLAY", Hex(0xffcc00)}});
    HtpLabel(c, 80, 50, 170, 20, {{"YOUR CHARACTER", blue}});
    HtpLabel(c, 274, 50, 175, 20, {{"YOUR ITEM STACK", blue}});
    HtpLabel(c, 56, 213, 160, 22, {{"IN GENERAL", blue}});
    HtpLabel(c, 332, 138, 200, 14, {{"CURRENTLY SELECTED ITEM", grey}});
    const char* dirs[4] = {"UP", "LEFT", "DOWN", "RIGHT"};
    const char* keys[4] = {"W", "A", "S", "D"};
    for (int i = 0; i < 4; ++i) {
        HtpLabel(c, 88, 148 + 14 * i, 90, 14, {{"MOVE ", grey}, {dirs[i], green}});
        HtpLabel(c, 180, 148 + 14 * i, 90, 14, {{"WITH ", grey}, {keys[i], red}});
    }
    HtpLabel(c, 56, 236, 122, 14, {{"ACCEPT", green}, {" STUFF", grey}});
    HtpLabel(c, 180, 236, 200, 14, {{"WITH ", grey}, {"SPACE", red}, {" OR ", grey}, {"RETURN", red}});
    HtpLabel(c, 56, 250, 122, 14, {{"CANCEL", green}, {" STUFF", grey}});
    HtpLabel(c, 180, 250, 90, 14, {{"WITH ", grey}, {"ESCAPE", red}});
    HtpLabel(c, 56, 264, 122, 14, {{"PAUSE", green}, {" THE GAME", grey}});
    HtpLabel(c, 180, 264, 90, 14, {{"WITH ", grey}, {"RETURN", red}});
    HtpLabel(c, 332, 162, 138, 14, {{"SELECT", green}, {" NEXT ITEM", grey}});
    HtpLabel(c, 472, 162, 104, 14, {{"WITH ", grey}, {"ESCAPE", red}});
    HtpLabel(c, 332, 176, 138, 14, {{"USE", green}, {" CURRENT ITEM", grey}});
    HtpLabel(c, 472, 176, 104, 14, {{"WITH ", grey}, {"SPACE", red}});
    // The cursor bar on the first choice, its arrow just left of it.
    c.BlendRect(336, 251, 238, 22, blue);
    c.Draw(MakeImage("htp_cursor.imx").Crop(0, 0, 32, 24), 336 - 14 - 16, 250);
    // Both choice labels are right-aligned inside the 238-wide bar, the second 24 pixels below the
    // first.
    HtpLabel(c, 336, 250, 238, 24, {{"GOT IT!", kWhite}}, true);
    HtpLabel(c, 336, 274, 238, 24, {{"LET ME CHANGE IT!", kWhite}}, true);
    return c;
}

// The title screen's still frame: backdrop, glow, emblem and word where the title places
// them (screen centre origin: the logo group at (0, -40), the word 28 below its centre,
// the foreground strip centred 111 below the screen centre).
Canvas TitlePreview()
{
    // With the screen centre at (320, 180): the logo sits at 180 - 40 = 140, the word at 140 + 28
    // = 168 and the strip at 180 + 111 = 291.
    Canvas c = MakeImage("title_bg.imx");
    auto centred = [&](const std::string& path, int cx, int cy) {
        const Canvas img = MakeImage(path);
        c.Draw(img, cx - img.W() / 2, cy - img.H() / 2);
    };
    // The glow is drawn before the emblem so the emblem covers it.
    centred("logo_light.imx", 320, 140);
    centred("logo.imx", 320, 140);
    centred("zelka.imx", 319, 168);
    centred("title_over.imx", 320, 291);
    return c;
}

}  // namespace

bool WriteContactSheets(const std::filesystem::path& dir)
{
    bool written = true;
    // Each group's name is also its file name, <dir>/<name>.png.
    const Group groups[] = {{AssetGroup::Characters, "characters"}, {AssetGroup::Worlds, "worlds"},
                            {AssetGroup::Items, "items"}, {AssetGroup::Ui, "ui"}, {AssetGroup::Fonts, "fonts"}};
    for (const Group& g : groups) {
        std::vector<std::pair<std::string, Canvas>> images;
        // Only image kinds are taken; the font descriptions, sound effects and music have no
        // picture.
        for (const AssetEntry& e : Manifest())
            if (e.group == g.id && (e.kind == AssetKind::EncImage || e.kind == AssetKind::PlainPng))
                images.emplace_back(e.path, MakeImage(e.path).Scaled(2));
        // Small sheets first so the sprite strips sit together at the top.
        std::stable_sort(images.begin(), images.end(),
                         [](const auto& a, const auto& b) { return a.second.H() < 150 && b.second.H() >= 150; });
        // Previews are appended after the sort, so they follow the group's images. That sort moves
        // an image ahead only when it is under 150 tall and the other is not; otherwise manifest
        // order stays.
        if (g.id == AssetGroup::Worlds)
            for (int w = 0; w < kWorldCount; ++w)
                images.emplace_back("preview: world" + std::to_string(w), MazePreview(w).Scaled(2));
        if (g.id == AssetGroup::Ui) {
            images.emplace_back("preview: how to play", HowToPlayPreview().Scaled(2));
            images.emplace_back("preview: title", TitlePreview().Scaled(2));
        }
        if (g.id == AssetGroup::Fonts) {
            images.emplace_back("sample: press_start_k", FontSample(false).Scaled(2));
            images.emplace_back("sample: upheaval", FontSample(true).Scaled(2));
        }
        // Shelf layout: left to right, wrapping at the sheet width.
        std::vector<std::pair<int, int>> pos;
        // shelf is the tallest image plus label on the current row, and it sets the next row's y.
        int x = kPad, y = kPad, shelf = 0;
        for (const auto& [name, img] : images) {
            // A column is as wide as the image or its label plus 4, whichever is wider.
            const int w = std::max(img.W(), TextWidth(FontFace::Block8, name, 1) + 4);
            // The x > kPad test places an item wider than the sheet alone at the start of a shelf;
            // for x=12 and w=1900 it stays at 12 instead of wrapping again.
            if (x + w > kSheetW - kPad && x > kPad) { x = kPad; y += shelf + kPad; shelf = 0; }
            pos.emplace_back(x, y);
            x += w + kPad;
            shelf = std::max(shelf, img.H() + kLabelH);
        }
        // Height is the last shelf's y, plus its height, plus one pad.
        Canvas sheet(kSheetW, y + shelf + kPad, Hex(0x15151c));
        for (size_t i = 0; i < images.size(); ++i) {
            const auto& [name, img] = images[i];
            const auto [px, py] = pos[i];
            DrawText(sheet, FontFace::Block8, name, px, py, 1, Hex(0xffe070));
            Checker(sheet, px, py + kLabelH, img.W(), img.H());
            sheet.Draw(img, px, py + kLabelH);
        }
        // The call comes before && written, so every group is still written after an earlier
        // failure, and the result is false if any write failed.
        written = WriteWholeFile(dir / (std::string(g.name) + ".png"), EncodePng(sheet)) && written;
    }
    return written;
}

}  // namespace zelka::assets
