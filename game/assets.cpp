// The game's pictures in load order. A file that cannot be loaded leaves its handle
// at -1 and the game goes on; drawing with it then draws nothing.
#include "assets.h"

#include <korvex/graphics.h>

#include <span>

namespace {

// Pairs a picture file with the global that receives its handle, so a load writes straight into
// the variables the rest of the game draws with.
struct PictureFile {
    const char* name;
    int* handle;
};

// Tables are walked front to back, so this order is the load order and the order names are handed
// to PreparePictureFile.
constexpr PictureFile kScenePictures[] = {
    {"Data\\Title.png", &title_pic},
    {"Data\\haikei1.png", &haikei1_pic},
    {"Data\\haikei2.png", &haikei2_pic},
    {"Data\\haikei_kumo.png", &haikei_kumo_pic},
    {"Data\\itsu_bomb.png", &itsu_bomb_pic},
    {"Data\\ShotEfect.png", &shot_efect_pic},
    {"Data\\big_bomb.png", &big_bomb_pic},
    {"Data\\JI_otakebi.png", &ji_otakebi_pic},
    {"Data\\JI_kamudo.png", &ji_kamudo_pic},
    {"Data\\JI_ryuu.png", &ji_ryuu_pic},
    {"Data\\JI_kumaso.png", &ji_kumaso_pic},
    {"Data\\JI_otakebi2.png", &ji_otakebi2_pic},
    {"Data\\keikoku.png", &keikoku_pic},
    {"Data\\P61.png", &p61_pic},
    {"Data\\Lat.png", &lat_pic},
    {"Data\\Houtou.png", &houtou_pic},
    {"Data\\LatGun.png", &lat_gun_pic},
    {"Data\\Luncher.png", &luncher_pic},
    {"Data\\B29.png", &b29_pic},
    {"Data\\B29dam.png", &b29dam_pic},
    {"Data\\Ship.png", &ship_pic},
    {"Data\\ShipGun.png", &ship_gun_pic},
    {"Data\\ShipHou.png", &ship_hou_pic},
    {"Data\\Betty.png", &betty_pic},
    {"Data\\Bettydam.png", &bettydam_pic},
    {"Data\\gekko.png", &gekko_pic},
    {"Data\\ju87.png", &ju87_pic},
    {"Data\\j7w.png", &j7w_pic},
    {"Data\\Bearcat.png", &bearcat_pic},
    {"Data\\car.png", &car_pic},
    {"Data\\Zero.png", &zero_pic},
};

// Kept apart from the scene table so these three can be loaded by their own call.
constexpr PictureFile kBulletPictures[] = {
    {"Data\\EShot.png", &eshot_pic},
    {"Data\\ERocket.png", &erocket_pic},
    {"Data\\Shot.png", &shot_pic},
};

// Every handle is overwritten with whatever LoadPictureFile returns, so calling this twice
// replaces the earlier handles.
void LoadPictures(std::span<const PictureFile> files)
{
    for (const PictureFile& file : files) *file.handle = LoadPictureFile(file.name, 0);
}

// Only names the files to the engine; no handle is written here.
void PreparePictureFiles(std::span<const PictureFile> files)
{
    for (const PictureFile& file : files) PreparePictureFile(file.name);
}

} // namespace

// Each handle is -1 until its table's load call runs.
int title_pic = -1, haikei1_pic = -1, haikei2_pic = -1, haikei_kumo_pic = -1, itsu_bomb_pic = -1, shot_efect_pic = -1;
int big_bomb_pic = -1, ji_otakebi_pic = -1, ji_kamudo_pic = -1, ji_ryuu_pic = -1, ji_kumaso_pic = -1;
int ji_otakebi2_pic = -1, keikoku_pic = -1, p61_pic = -1, lat_pic = -1, houtou_pic = -1, lat_gun_pic = -1;
int luncher_pic = -1, b29_pic = -1, b29dam_pic = -1, ship_pic = -1, ship_gun_pic = -1, ship_hou_pic = -1;
int betty_pic = -1, bettydam_pic = -1, gekko_pic = -1, ju87_pic = -1, j7w_pic = -1, bearcat_pic = -1, car_pic = -1;
int zero_pic = -1, eshot_pic = -1, erocket_pic = -1, shot_pic = -1;

int game_font = -1;
int small_font = -1;

// Stay 0 until QueryPictureSizes runs.
int shot_w = 0, shot_h = 0, zero_w = 0, zero_h = 0, eshot_w = 0, eshot_h = 0;

void LoadScenePictures() { LoadPictures(kScenePictures); }

void LoadBulletPictures() { LoadPictures(kBulletPictures); }

// Scene pictures first, then bullets, matching the order of the two load calls.
void PreparePictures()
{
    PreparePictureFiles(kScenePictures);
    PreparePictureFiles(kBulletPictures);
}

// Run only after both load calls: eshot_pic and shot_pic come from the bullet table, zero_pic from
// the scene table.
void QueryPictureSizes()
{
    GetPictureSize(eshot_pic, &eshot_w, &eshot_h);
    GetPictureSize(shot_pic, &shot_w, &shot_h);
    GetPictureSize(zero_pic, &zero_w, &zero_h);
}
