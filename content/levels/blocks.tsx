<?xml version="1.0" encoding="UTF-8"?>
<!-- Written by tiled-art: the board's blocks, one tile per theme. Any tile paints a tower. -->
<tileset version="1.8" tiledversion="1.8.2" name="blocks" tilewidth="64" tileheight="96" tilecount="3" columns="3">
 <tileoffset x="0" y="64"/>
 <image source="blocks.png" width="192" height="96"/>
 <tile id="0">
  <properties>
   <property name="theme" propertytype="Theme" value="Theme1"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="theme" propertytype="Theme" value="Theme2"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="theme" propertytype="Theme" value="Theme3"/>
  </properties>
 </tile>
</tileset>
