// Hosts and ports of the editions' servers. They are build settings: pass -DHG_DEV_HOST=... and
// so on to point a build elsewhere; the values here are the defaults.
#pragma once

// The maker's own servers, reached by the development edition.
#ifndef HG_DEV_UPDATE_HOST
#define HG_DEV_UPDATE_HOST "update.dev.vintrel.example:8001"
#endif
#ifndef HG_DEV_ACCOUNT_HOST
#define HG_DEV_ACCOUNT_HOST "account.dev.vintrel.example:8002"
#endif
#ifndef HG_DEV_MAIL_HOST
#define HG_DEV_MAIL_HOST "gm.dev.vintrel.example:8003"
#endif

// The distributor host that serves every firm edition, one port per service.
#ifndef HG_DIST_HOST
#define HG_DIST_HOST "dist.vintrel.example"
#endif
#ifndef HG_DIST_UPDATE_PORT
#define HG_DIST_UPDATE_PORT "9001"
#endif
#ifndef HG_DIST_MAIL_PORT
#define HG_DIST_MAIL_PORT "9002"
#endif
#ifndef HG_DIST_ACCOUNT_PORT
#define HG_DIST_ACCOUNT_PORT "9003"
#endif

// The game endpoint used until the player chooses a server.
#ifndef HG_DEFAULT_GAME_HOST
#define HG_DEFAULT_GAME_HOST "game.vintrel.example"
#endif
