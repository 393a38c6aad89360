// The game's pictures: one handle per file, named after it, and the three sizes the
// game queries once after loading.
#pragma once

extern int title_pic, haikei1_pic, haikei2_pic, haikei_kumo_pic, itsu_bomb_pic, shot_efect_pic, big_bomb_pic;
extern int ji_otakebi_pic, ji_kamudo_pic, ji_ryuu_pic, ji_kumaso_pic, ji_otakebi2_pic, keikoku_pic;
extern int p61_pic, lat_pic, houtou_pic, lat_gun_pic, luncher_pic, b29_pic, b29dam_pic, ship_pic, ship_gun_pic;
extern int ship_hou_pic, betty_pic, bettydam_pic, gekko_pic, ju87_pic, j7w_pic, bearcat_pic, car_pic, zero_pic;
extern int eshot_pic, erocket_pic, shot_pic;

// The game font, created at start-up (size 25, thickness 7).
extern int game_font;
// The same face in small type (size 16) for the notices, the captions and the
// controls, created at start-up.
extern int small_font;

extern int shot_w, shot_h, zero_w, zero_h, eshot_w, eshot_h;

// The pictures from "Data\Title.png" to "Data\Zero.png", in the manifest's order.
void LoadScenePictures();
// "Data\EShot.png", "Data\ERocket.png" and "Data\Shot.png".
void LoadBulletPictures();
// Names every picture above to the engine before start-up, in load order, so that
// they are decoded while the window and the device are made.
void PreparePictures();
// Fills the size globals.
void QueryPictureSizes();
