#pragma once
// Window, gadget, menu, image and font numbers. Gadget numbers are unique
// across all windows.

// Windows.
constexpr int MainWindow = 1;
constexpr int RecipeFormWindow = 2;
constexpr int AboutWindow = 3;
constexpr int FindWindow = 4;
constexpr int ImportProgressWindow = 5;
constexpr int SetupWindow = 6;
constexpr int PrintWindow = 7;
constexpr int PictureWindow = 8;
constexpr int ExportWindow = 9;
constexpr int HelpWindow = 10;
constexpr int InstructionsWindow = 11;
constexpr int QuickImportWindow = 12;
constexpr int TransferWindow = 13;

// Main window gadgets.
constexpr int RecipeListContainer = 33;
constexpr int RecipeList = 34;
constexpr int VersionContainer = 35;
constexpr int VersionLabel = 36;
constexpr int VersionField = 37;
constexpr int OwnerContainer = 38;
constexpr int OwnerLabel = 39;
constexpr int OwnerField = 40;
constexpr int TitleContainer = 41;
constexpr int TitleLabel = 42;
constexpr int FavouriteIndicator = 43;
constexpr int TitleField = 44;
constexpr int CategoriesLabel = 45;
constexpr int CategoriesField = 46;
constexpr int ServesLabel = 47;
constexpr int ServesField = 48;
constexpr int IngredientsContainer = 49;
constexpr int InstructionsContainer = 50;
constexpr int InstructionsEditor = 51;
constexpr int PictureContainer = 52;
constexpr int FileButtonsContainer = 53;
constexpr int ExportButton = 54;
constexpr int ImportButton = 55;
constexpr int ExitButton = 56;
constexpr int FileButtonsLabel = 57;
constexpr int DataButtonsContainer = 58;
constexpr int AddButton = 59;
constexpr int CopyButton = 60;
constexpr int DeleteButton = 61;
constexpr int EditButton = 62;
constexpr int FindButton = 63;
constexpr int PrintButton = 64;
constexpr int DataButtonsLabel = 65;
constexpr int HelpButtonContainer = 66;
constexpr int HelpButton = 67;
constexpr int HelpButtonLabel = 68;
constexpr int QuickSearchContainer = 69;
constexpr int QuickSearchType = 70;
constexpr int QuickSearchText = 71;
constexpr int CornerContainer = 72;
constexpr int InfoBarContainer = 73;
constexpr int RecipePicture = 74;
constexpr int CornerPicture = 75;
constexpr int InfoBarLevelIcon = 76;
constexpr int InfoBarLevelLabel = 77;
constexpr int InfoBarMessageIcon = 78;
constexpr int InfoBarMessageLabel = 79;
constexpr int InfoBarCountIcon = 80;
constexpr int InfoBarCountLabel = 81;
constexpr int QuickSearchLabel = 82;
constexpr int IngredientList = 83;
constexpr int SourceLabel = 84;
constexpr int SourceField = 85;

// Menus.
constexpr int MainMenu = 1;
constexpr int RecipeListPopupMenu = 357;

// Built-in and loaded images.
constexpr int NoPictureImage = 34;
constexpr int LogoImage = 48;
constexpr int DisplayPicture = 91;
constexpr int EditPicture = 92;
constexpr int MissingPictureImage = 93;
constexpr int NormalRecipeIcon = 94;
constexpr int FavouriteRecipeIcon = 95;
constexpr int DeletedRecipeIcon = 96;

// Fonts.
constexpr int ListFontStruck = 0;
constexpr int ListFontPlain = 1;

// Shortcut numbers of window 1 beyond the 27 commands.
constexpr int QuickSearchShortcut = 342;

// Import progress window gadgets.
constexpr int ImportReportContainer = 159;
constexpr int ImportReportLabel = 160;
constexpr int ImportReportTitle = 161;
constexpr int ImportReportRecord = 162;

// Recipe form gadgets (window 2).
constexpr int FormVersionContainer = 86;
constexpr int FormOwnerContainer = 87;
constexpr int FormTitleContainer = 88;
constexpr int FormIngredientsContainer = 89;
constexpr int FormInstructionsContainer = 90;
constexpr int FormPictureContainer = 91;
constexpr int FormVersionLabel = 92;
constexpr int FormVersionField = 93;
constexpr int FormOwnerLabel = 94;
constexpr int FormOwnerField = 95;
constexpr int FormTitleLabel = 96;
constexpr int FormFavouriteIcon = 97;
constexpr int FormTitleField = 98;
constexpr int FormCategoriesLabel = 99;
constexpr int FormCategoriesField = 100;
constexpr int FormServesLabel = 101;
constexpr int FormServesField = 102;
constexpr int FormSourceLabel = 103;
constexpr int FormInstructionsEditor = 104;
constexpr int FormPicture = 105;
constexpr int FormSaveContainer = 106;
constexpr int FormSaveButton = 107;
constexpr int FormExitButton = 108;
constexpr int FormSaveLabel = 109;
constexpr int FormPictureButtonContainer = 110;
constexpr int FormPictureButton = 111;
constexpr int FormIngredientButtonsContainer = 112;
constexpr int FormHelpContainer = 113;
constexpr int FormStatusContainer = 114;
constexpr int FormAddIngredientButton = 115;
constexpr int FormDeleteIngredientButton = 116;
constexpr int FormIngredientList = 117;
constexpr int FormHelpButton = 118;
constexpr int FormPictureName = 119;
constexpr int FormFavouriteBox = 120;
constexpr int FormLastUpdateField = 121;
constexpr int FormRecordField = 122;
constexpr int FormHelpLabel = 123;
constexpr int FormCornerContainer = 124;
constexpr int FormCornerPicture = 125;
constexpr int FormIngredientButtonsLabel = 126;
constexpr int FormSourceField = 127;
constexpr int FormPictureButtonLabel = 128;
constexpr int FormStatusLabel = 129;

// Recipe form images: the title's icon and the picture box's placeholder.
constexpr int FormTitleIconImage = 39;
constexpr int FormPictureImage = 40;

// Picture window gadgets, and the image it shows the picture in.
constexpr int PictureViewContainer = 206;
constexpr int PictureView = 207;
constexpr int ViewPicture = 97;

// Instructions editor window gadgets.
constexpr int InstructionsEditContainer = 241;
constexpr int InstructionsEdit = 242;
constexpr int InstructionsButtonsContainer = 243;
constexpr int InstructionsSaveButton = 244;
constexpr int InstructionsExitButton = 245;
constexpr int InstructionsButtonsLabel = 246;
constexpr int InstructionsLoadContainer = 247;
constexpr int InstructionsMessageContainer = 248;
constexpr int InstructionsBadgeContainer = 249;
constexpr int InstructionsMessageField = 250;
constexpr int InstructionsLoadButton = 251;
constexpr int InstructionsLoadLabel = 252;
constexpr int InstructionsBadge = 253;

// About window gadgets (window 3).
constexpr int AboutLogoContainer = 130;
constexpr int AboutLogo = 131;
constexpr int AboutTextContainer = 132;
constexpr int AboutText = 133;

// Setup window gadgets (window 6).
constexpr int SetupImportContainer = 163;
constexpr int SetupDeleteAfterImportBox = 164;
constexpr int SetupFixTitleCaseBox = 165;
constexpr int SetupShowCounterBox = 166;
constexpr int SetupListSizeContainer = 167;
constexpr int SetupDictionaryContainer = 168;
constexpr int SetupSaveContainer = 169;
constexpr int SetupLineButtonsContainer = 170;
constexpr int SetupHelpContainer = 171;
constexpr int SetupQueryLimitBox = 172;
constexpr int SetupQuerySizeSpin = 173;
constexpr int SetupEmptyContainer = 174;
constexpr int SetupAddLineButton = 175;
constexpr int SetupDeleteLineButton = 176;
constexpr int SetupSaveButton = 177;
constexpr int SetupExitButton = 178;
constexpr int SetupSaveLabel = 179;
constexpr int SetupCleanBadCharactersBox = 180;
constexpr int SetupDictionaryList = 181;
constexpr int SetupBadgeContainer = 182;
constexpr int SetupBadge = 183;
constexpr int SetupHelpButton = 184;
constexpr int SetupHelpLabel = 185;
constexpr int SetupLineButtonsLabel = 186;
constexpr int SetupCheckImportDirectoryBox = 187;
constexpr int SetupFolderButton = 188;
constexpr int SetupFolderField = 189;

// Help window gadgets (window 10).
constexpr int HelpTextContainer = 227;
constexpr int HelpText = 228;
constexpr int HelpButtonsContainer = 229;
constexpr int HelpFindButton = 230;
constexpr int HelpExitButton = 231;
constexpr int HelpButtonsLabel = 232;
constexpr int HelpPrintContainer = 233;
constexpr int HelpSearchContainer = 234;
constexpr int HelpPrintButton = 235;
constexpr int HelpPrintLabel = 236;
constexpr int HelpSearchField = 237;
constexpr int HelpSearchLabel = 238;
constexpr int HelpBadgeContainer = 239;
constexpr int HelpBadge = 240;

// Advanced find window gadgets (window 4).
constexpr int FindSearchContainer = 134;
constexpr int FindTypeCombo = 135;
constexpr int FindFieldCombo = 136;
constexpr int FindTextField = 137;
constexpr int FindSearchLabel = 138;
constexpr int FindSortContainer = 139;
constexpr int FindButtonsContainer = 140;
constexpr int FindFindButton = 141;
constexpr int FindExitButton = 142;
constexpr int FindButtonsLabel = 143;
constexpr int FindHelpContainer = 144;
constexpr int FindHelpButton = 145;
constexpr int FindHelpLabel = 146;
constexpr int FindOptionsContainer = 147;
constexpr int FindCloseBox = 148;
constexpr int FindOrOption = 149;
constexpr int FindAndOption = 150;
constexpr int FindBadgeContainer = 151;
constexpr int FindBadge = 152;
constexpr int FindSortCombo = 153;
constexpr int FindAscendingOption = 154;
constexpr int FindDescendingOption = 155;
constexpr int FindLimitBox = 156;
constexpr int FindLimitSpin = 157;
constexpr int FindSortLabel = 158;

// Print window gadgets (window 7).
constexpr int PrintBrowserContainer = 190;
constexpr int PrintView = 191;
constexpr int PrintButtonsContainer = 192;
constexpr int PrintPrintButton = 193;
constexpr int PrintPreviewButton = 194;
constexpr int PrintExitButton = 195;
constexpr int PrintHelpContainer = 196;
constexpr int PrintMessageContainer = 197;
constexpr int PrintBadgeContainer = 198;
constexpr int PrintMessageField = 199;
constexpr int PrintRecordField = 200;
constexpr int PrintHelpButton = 201;
constexpr int PrintHelpLabel = 202;
constexpr int PrintBadge = 203;
constexpr int PrintButtonsLabel = 204;
constexpr int PrintMessageLabel = 205;

// Export window gadgets (window 9).
constexpr int ExportSearchContainer = 208;
constexpr int ExportSearchType = 209;
constexpr int ExportSearchField = 210;
constexpr int ExportSearchText = 211;
constexpr int ExportSearchLabel = 212;
constexpr int ExportButtonsContainer = 213;
constexpr int ExportRunButton = 214;
constexpr int ExportExitButton = 215;
constexpr int ExportButtonsLabel = 216;
constexpr int ExportHelpContainer = 217;
constexpr int ExportHelpButton = 218;
constexpr int ExportHelpLabel = 219;
constexpr int ExportOptionsContainer = 220;
constexpr int ExportBadgeContainer = 221;
constexpr int ExportBadge = 222;
constexpr int ExportCloseBox = 223;
constexpr int ExportOrOption = 224;
constexpr int ExportAndOption = 225;
constexpr int ExportFileType = 226;

// Quick import window gadgets (window 12).
constexpr int QuickImportListContainer = 254;
constexpr int QuickImportList = 255;
constexpr int QuickImportButtonsContainer = 256;
constexpr int QuickImportRunButton = 257;
constexpr int QuickImportExitButton = 258;
constexpr int QuickImportButtonsLabel = 259;
constexpr int QuickImportTagContainer = 260;
constexpr int QuickImportTagButton = 261;
constexpr int QuickImportTagLabel = 262;
constexpr int QuickImportHelpContainer = 263;
constexpr int QuickImportMessageContainer = 264;
constexpr int QuickImportHelpButton = 265;
constexpr int QuickImportBadgeContainer = 266;
constexpr int QuickImportHelpLabel = 267;
constexpr int QuickImportBadge = 268;
constexpr int QuickImportProgressField = 269;
constexpr int QuickImportNoticeField = 270;
constexpr int QuickImportMessageLabel = 271;

// Transfer window gadgets (window 13).
constexpr int TransferListContainer = 272;
constexpr int TransferList = 273;
constexpr int TransferVersionContainer = 274;
constexpr int TransferVersionLabel = 275;
constexpr int TransferVersionField = 276;
constexpr int TransferOwnerContainer = 277;
constexpr int TransferOwnerLabel = 278;
constexpr int TransferOwnerField = 279;
constexpr int TransferTitleContainer = 280;
constexpr int TransferTitleLabel = 281;
constexpr int TransferFavouriteIndicator = 282;
constexpr int TransferTitleField = 283;
constexpr int TransferCategoriesLabel = 284;
constexpr int TransferCategoriesField = 285;
constexpr int TransferServesLabel = 286;
constexpr int TransferServesField = 287;
constexpr int TransferIngredientsContainer = 288;
constexpr int TransferInstructionsContainer = 289;
constexpr int TransferInstructionsEditor = 290;
constexpr int TransferPictureContainer = 291;
constexpr int TransferFileButtonsContainer = 292;
constexpr int TransferOpenButton = 293;
constexpr int TransferCloseButton = 294;
constexpr int TransferExitButton = 295;
constexpr int TransferFileButtonsLabel = 296;
constexpr int TransferCopyButtonsContainer = 297;
constexpr int TransferTagButton = 298;
constexpr int TransferCopyButton = 299;
constexpr int TransferHelpContainer = 300;
constexpr int TransferHelpButton = 301;
constexpr int TransferHelpLabel = 302;
constexpr int TransferSearchContainer = 303;
constexpr int TransferSearchType = 304;
constexpr int TransferSearchText = 305;
constexpr int TransferEmptyContainer = 306;
constexpr int TransferPicture = 307;
constexpr int TransferSearchLabel = 308;
constexpr int TransferIngredientList = 309;
constexpr int TransferSourceLabel = 310;
constexpr int TransferSourceField = 311;
constexpr int TransferBadgeContainer = 312;
constexpr int TransferBadge = 313;
constexpr int TransferCopyButtonsLabel = 314;
// The picture the transfer display shows: its own, so loading it never
// touches the main window's DisplayPicture.
constexpr int TransferDisplayPicture = 97;
constexpr int TransferNoPictureImage = 89;
