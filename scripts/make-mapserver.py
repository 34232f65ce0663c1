#!/usr/bin/env python3
"""Writes resources/mapserver.json: the tiling description of the ocean base
map, copied to the file "mapserver" at first start so the tiled layer works
offline. Levels 0 to 16 follow the Web Mercator rule."""
import json
import os

RESOLUTION0 = 156543.033928
SCALE0 = 591657527.591555
EXTENT = {"xmin": -20037508.2314698, "ymin": -19971868.8804086,
          "xmax": 20037508.2314698, "ymax": 19971868.8804086,
          "spatialReference": {"wkid": 102100}}


def main():
    description = {
        "currentVersion": 10.01,
        "serviceDescription": "A base map of the world's oceans: bathymetry, sea-floor features, "
                              "marine water body names and land shown in muted tones.",
        "mapName": "Layers",
        "description": "Ocean base map for marine use, tiled in Web Mercator.",
        "copyrightText": "Sources: the map service's data providers",
        "layers": [{"id": 0, "name": "Ocean_Basemap", "parentLayerId": -1, "defaultVisibility": True,
                    "subLayerIds": None, "minScale": 0, "maxScale": 0}],
        "tables": [],
        "spatialReference": {"wkid": 102100},
        "singleFusedMapCache": True,
        "tileInfo": {
            "rows": 256, "cols": 256, "dpi": 96, "format": "JPEG", "compressionQuality": 90,
            "origin": {"x": -20037508.342787, "y": 20037508.342787},
            "spatialReference": {"wkid": 102100},
            "lods": [{"level": level, "resolution": RESOLUTION0 / 2 ** level, "scale": SCALE0 / 2 ** level}
                     for level in range(17)],
        },
        "initialExtent": EXTENT,
        "fullExtent": EXTENT,
        "units": "esriMeters",
        "supportedImageFormatTypes": "PNG24,PNG,JPG,DIB,TIFF,EMF,PS,PDF,GIF,SVG,SVGZ,AI,BMP",
        "documentInfo": {"Title": "Ocean Basemap", "Author": "", "Comments": "", "Subject": "ocean, bathymetry",
                         "Category": "", "Keywords": "ocean,bathymetry,marine", "Credits": ""},
        "capabilities": "Map,Query,Data",
    }
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'mapserver.json')
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(description, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main()
